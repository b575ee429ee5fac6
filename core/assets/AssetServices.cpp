/*
 * Hands out a World's asset loaders and HTTP client, adding each as a service when first asked for
 * and returning that same one afterwards. The accessors without a World argument find the current
 * World and pass it to the matching function that takes one.
 */
#include "core/assets/AssetServices.h"

#include "core/GameContext.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"

namespace Vantor {

namespace {

engine::World* current(const char* what) {
  engine::World* world = core::GameContext::world();
  if (!world) engine::log::error("assets", "{}: no current World", what);
  return world;
}

}  // namespace

engine::Resources& AssetServices::ResourcesOf(engine::World& world) {
  // Folders are taken from the settings only when the service is made, so settings have to be in
  // place before the first request.
  if (engine::Resources* existing = world.service<engine::Resources>()) return *existing;
  return world.addService<engine::Resources>(
      engine::Resources::rootsFromSettings(world.settings(), engine::defaultResourceRoots()), world.templates());
}

engine::HttpClient& AssetServices::HttpOf(engine::World& world) {
  if (engine::HttpClient* existing = world.service<engine::HttpClient>()) return *existing;
  return world.addService<engine::HttpClient>(world.mainThread());
}

engine::AssetsByAddress& AssetServices::AddressesOf(engine::World& world) {
  if (engine::AssetsByAddress* existing = world.service<engine::AssetsByAddress>()) return *existing;
  const auto file = engine::defaultCatalogueFile();
  std::optional<engine::AssetCatalogue> catalogue = engine::AssetCatalogue::loadFile(file);
  if (!catalogue) {
    engine::log::error("assets", "the built-in catalogue {} cannot be read; nothing loads by address", file.string());
    // An empty catalogue still lets the loader be added, so later calls find it at the top and
    // neither read the file nor log again.
    catalogue.emplace();
  }
  engine::AssetsByAddress::Options defaults;
  defaults.localRoot = engine::defaultCatalogueRoot();
  // The loader is given a pointer to the same World's HTTP client, which HttpOf adds first if
  // needed.
  return world.addService<engine::AssetsByAddress>(
      world, std::move(*catalogue), engine::AssetsByAddress::optionsFromSettings(world.settings(), defaults),
      &HttpOf(world));
}

engine::Resources* AssetServices::Resources() {
  engine::World* world = current("built-in resources");
  return world ? &ResourcesOf(*world) : nullptr;
}

engine::AssetsByAddress* AssetServices::Addresses() {
  engine::World* world = current("assets by address");
  return world ? &AddressesOf(*world) : nullptr;
}

}  // namespace Vantor
