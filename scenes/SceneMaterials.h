#pragma once
// Materials and mesh parts the scene builders share.
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <glm/vec3.hpp>

#include <memory>

namespace scenes {

using MaterialPtr = std::shared_ptr<engine::render::Material>;
using MeshPtr = std::shared_ptr<engine::render::Mesh>;

// Unlit and glowing: reads at night and in fog.
inline MaterialPtr glowing(engine::Color colour, float glow = 0.6f) {
  auto m = std::make_shared<engine::render::Material>(engine::render::ShaderId::Emissive);
  m->setColor(colour);
  m->setColor("_EmissionColor", colour);
  m->setFloat("_Glow", glow);
  return m;
}

// Lit by the scene's light.
inline MaterialPtr lit(engine::Color colour) {
  auto m = std::make_shared<engine::render::Material>(engine::render::ShaderId::Lit);
  m->setColor(colour);
  return m;
}

// A child drawing `mesh` at `position` with `scale`.
inline engine::SceneObject& meshPart(engine::SceneObject& parent, const char* name, const MeshPtr& mesh,
                                     const MaterialPtr& material, glm::vec3 position, glm::vec3 scale) {
  engine::SceneObject& obj = parent.world().createObject(name, &parent);
  obj.transform().setLocalPosition(position);
  obj.transform().setLocalScale(scale);
  obj.addComponent<engine::MeshRenderer>(mesh, material);
  return obj;
}

}  // namespace scenes
