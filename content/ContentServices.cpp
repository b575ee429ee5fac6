/*
 * Finds the content's services in a World, creating the resources service on first request so that
 * later calls share one instance.
 */
#include "content/ContentServices.h"

#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"

engine::Resources& ContentServices::ResourcesOf(engine::World& world) {
  if (engine::Resources* existing = world.service<engine::Resources>()) return *existing;
  return world.addService<engine::Resources>(
      engine::Resources::rootsFromSettings(world.settings(), engine::defaultResourceRoots()), world.templates());
}

// Null when no loader is installed, so callers must check.
engine::AssetsByAddress* ContentServices::AddressesOf(engine::World& world) {
  return world.service<engine::AssetsByAddress>();
}
