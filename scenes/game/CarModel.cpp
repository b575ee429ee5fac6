/*
 * Turns a JSON description of a car into a tree of scene objects under a given parent. Named
 * materials are read first, then the parts in order, each looking up its material by name;
 * cylinders become wheels on pivots, and other shapes become scaled boxes. Bad input is mostly
 * tolerated: a missing colour or material gets a default, and a part without usable geometry is
 * logged and skipped. Wheels are gathered on the way and handed to the spinning component at the
 * end.
 */
#include "scenes/game/CarModel.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/CarParts.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

namespace scenes::game {
namespace {

using engine::SceneObject;
using engine::render::Material;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<engine::render::Mesh>;

// Accepts an array whose first three entries are numbers and ignores extra ones. Anything else
// gives no value, and the caller decides what that means: no position drops the part, no rotation
// means zero.
std::optional<glm::vec3> vec3Of(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return std::nullopt;
  for (size_t i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) return std::nullopt;
  }
  return glm::vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// A value of the wrong type counts as missing, so "0.3" in quotes also yields the fallback.
float numberOf(const nlohmann::json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

MaterialPtr materialOf(const nlohmann::json& m) {
  engine::Color colour = engine::Color::white();
  // Fewer than three entries leave the colour white. Otherwise each bad or absent channel becomes
  // 1 by itself: [0.5, "x", 0.2] gives 0.5, 1, 0.2 with alpha 1.
  if (const auto c = m.find("color"); c != m.end() && c->is_array() && c->size() >= 3) {
    const auto at = [&](size_t i, float d) { return i < c->size() && (*c)[i].is_number() ? (*c)[i].get<float>() : d; };
    colour = engine::Color{at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
  }
  const glm::vec3 emission = vec3Of(m, "emission").value_or(glm::vec3(0));
  // The sum of the channels decides the shader: [0.005, 0.004, 0] adds up to 0.009 and stays Lit.
  const bool glows = emission.x + emission.y + emission.z > 0.01f;
  auto material = std::make_shared<Material>(glows ? engine::render::ShaderId::Emissive : engine::render::ShaderId::Lit);
  material->setColor(colour);
  if (glows) {
    material->setColor("_EmissionColor", engine::Color{emission.x, emission.y, emission.z, 1});
    material->setFloat("_Glow", 1.0f);
  }
  return material;
}

struct Meshes {
  MeshPtr cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  MeshPtr cylinder = std::make_shared<engine::render::Mesh>(engine::primitives::cylinder(16));
};

SceneObject& meshPart(SceneObject& parent, const std::string& name, const MeshPtr& mesh, const MaterialPtr& material) {
  SceneObject& obj = parent.world().createObject(name, &parent);
  obj.addComponent<engine::MeshRenderer>(mesh, material);
  return obj;
}

}  // namespace

// Returns null only when the description is not an object. A model without a parts array still
// gives its root, empty, so a non-null result does not mean there is something to see.
SceneObject* buildCarModel(const nlohmann::json& model, SceneObject& parent) {
  if (!model.is_object()) {
    engine::log::warn("car", "a car model description is not an object");
    return nullptr;
  }
  // Built on the first call that gets this far and kept for the rest of the program, so all car
  // models share two meshes.
  static const Meshes meshes;
  const std::string name = model.value("name", std::string("car"));
  SceneObject& root = parent.world().createObject(name.empty() ? "car" : name, &parent);

  std::map<std::string, MaterialPtr, std::less<>> materials;
  if (const auto ms = model.find("materials"); ms != model.end() && ms->is_object()) {
    for (const auto& [key, value] : ms->items()) {
      if (value.is_object()) materials[key] = materialOf(value);
    }
  }
  const auto material = [&](const nlohmann::json& part, const char* key) {
    const auto it = part.find(key);
    if (it != part.end() && it->is_string()) {
      if (const auto found = materials.find(it->get<std::string>()); found != materials.end()) return found->second;
    }
    // A missing or unknown material name ends here: an empty description makes a plain white Lit
    // material, new for each such part.
    return materialOf(nlohmann::json::object());
  };

  std::vector<SceneObject*> wheels;
  const auto parts = model.find("parts");
  if (parts == model.end() || !parts->is_array()) {
    engine::log::warn("car", "car model {} has no parts", name);
    return &root;
  }
  for (const nlohmann::json& part : *parts) {
    const auto position = part.is_object() ? vec3Of(part, "position") : std::nullopt;
    const auto shape = part.is_object() ? part.find("shape") : part.end();
    if (!position || shape == part.end() || !shape->is_string()) {
      engine::log::warn("car", "car model {}: a part without a shape or position is left out", name);
      continue;
    }
    const std::string partName = part.value("name", std::string("part"));
    if (*shape == "cylinder") {
      // The wheel's pivot spins about x; the drum lies across it.
      const float radius = numberOf(part, "radius", 0.3f);
      const float width = numberOf(part, "width", 0.2f);
      // The pivot stays unrotated and the 90 degree turn is on the tyre below it, so spinning the
      // pivot about x rolls the wheel whichever way the drum lies.
      SceneObject& pivot = parent.world().createObject(partName, &root);
      pivot.transform().setLocalPosition(*position);
      SceneObject& tyre = meshPart(pivot, "tyre", meshes.cylinder, material(part, "material"));
      tyre.transform().setLocalEulerAngles({0, 0, 90});
      // The factors fit a cylinder of diameter 1 and height 2: radius 0.3 and width 0.2 give 0.6
      // across and 0.1 along the axis.
      tyre.transform().setLocalScale({radius * 2, width / 2, radius * 2});
      const float hub = numberOf(part, "hubRadius", 0);
      if (hub > 0) {
        SceneObject& cap = meshPart(pivot, "hub", meshes.cylinder, material(part, "hubMaterial"));
        cap.transform().setLocalEulerAngles({0, 0, 90});
        // The extra 0.01 lets the hub stand out on both sides of the tyre instead of sharing its
        // end faces.
        cap.transform().setLocalScale({hub * 2, width / 2 + 0.01f, hub * 2});
      }
      if (part.value("wheel", false)) wheels.push_back(&pivot);
      continue;
    }
    const auto size = vec3Of(part, "size");
    if (!size) {
      engine::log::warn("car", "car model {}: part {} has no size", name, partName);
      continue;
    }
    // Wedges are drawn as their bounding box: at road distance the slope does not read.
    SceneObject& box = meshPart(root, partName, meshes.cube, material(part, "material"));
    box.transform().setLocalPosition(*position);
    box.transform().setLocalEulerAngles(vec3Of(part, "rotation").value_or(glm::vec3(0)));
    glm::vec3 extent = *size;
    // The slope is clamped to 0..1 and takes away up to half the height: 0.5 leaves 75 percent, 1
    // leaves 50.
    if (*shape == "wedge") extent.y *= 1.0f - 0.5f * std::clamp(numberOf(part, "slope", 0), 0.0f, 1.0f);
    box.transform().setLocalScale(extent);
  }
  // Only cylinders flagged "wheel" count. The first four in file order fill the slots, so that
  // order matters; later ones stay still, and with fewer than four no component is added.
  if (wheels.size() >= 4) {
    auto& spin = root.addComponent<HasWheelCar>();
    for (size_t i = 0; i < 4; ++i) spin.wheels[i] = wheels[i];
  }
  return &root;
}

}  // namespace scenes::game
