#include "scenes/game/CarTemplates.h"

#include "core/assets/AssetServices.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/app/Settings.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/CarParts.h"
#include "gameplay/CoinAddBS.h"
#include "gameplay/CoinGameBox.h"
#include "gameplay/PointerHandleEvent.h"
#include "gameplay/Role.h"
#include "gameplay/RoleCollider.h"
#include "gameplay/WinCheck.h"
#include "gameplay/WinSkillUse.h"
#include "scenes/game/CarModel.h"
#include "scenes/game/GateLabels.h"
#include "scenes/SceneMaterials.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace scenes::game {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::World;
using engine::render::Material;
struct Looks {
  MeshPtr cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  MeshPtr cylinder = std::make_shared<engine::render::Mesh>(engine::primitives::cylinder(20));
  MeshPtr quad = std::make_shared<engine::render::Mesh>(engine::primitives::quad());
  MaterialPtr gold = glowing(Color{1.0f, 0.78f, 0.15f, 1}, 0.9f);
  MaterialPtr finishLine = glowing(Color{1, 1, 1, 1}, 1.2f);
  MaterialPtr post = glowing(Color{0.3f, 0.9f, 1.0f, 1}, 1.0f);
  MaterialPtr gatePanel = glowing(Color{0.55f, 0.2f, 1.0f, 1}, 0.5f);
  MaterialPtr stretch = glowing(Color{1.0f, 0.35f, 0.8f, 1}, 0.9f);
};

const Looks& looks() {
  static const Looks kLooks;
  return kLooks;
}

engine::ParticleSystem& sparks(SceneObject& parent, const char* name, Color colour, bool looping, int burst) {
  SceneObject& obj = parent.world().createObject(name, &parent);
  auto& particles = obj.addComponent<engine::ParticleSystem>();
  particles.settings.looping = looping;
  particles.settings.playOnAwake = false;
  particles.settings.duration = looping ? 1.0f : 0.3f;
  particles.settings.startLifetime = looping ? 0.6f : 0.4f;
  particles.settings.startSpeed = looping ? 2 : 5;
  particles.settings.startSize = looping ? 0.3f : 0.2f;
  particles.settings.startColor = colour;
  particles.settings.emissionRate = looping ? 40.0f : 0.0f;
  particles.settings.radius = looping ? 1.2f : 0.2f;
  if (burst > 0) particles.settings.bursts = {{0.0f, burst}};
  return particles;
}

// A coin: a spinning gold disc facing the car (the layer turns it -90 degrees about x).
void buildCoin(SceneObject& root) {
  const Looks& l = looks();
  auto& collider = root.addComponent<engine::Collider>(glm::vec3(0), glm::vec3(1.2f, 1.2f, 1.2f), true);
  SceneObject& spin = root.world().createObject("goldcoin", &root);
  meshPart(spin, "disc", l.cylinder, l.gold, glm::vec3(0), {0.9f, 0.06f, 0.9f});
  sparks(root, "getEff", Color{1.0f, 0.9f, 0.3f, 1}, false, 16);
  auto& coin = root.addComponent<CoinGameBox>();
  coin.coinbox = collider;
  coin.goldcoin = spin;
}

void buildPoint(SceneObject& root) {
  auto& rect = engine::ui::rectOf(root);
  rect.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48});
  root.addComponent<engine::ui::Image>().setColor(Color{1.0f, 0.85f, 0.2f, 1});
}

// The finish: a glowing line with arch posts; child 0 "QuadPar" marks the start of the
// stretch (and carries the skill trigger); children 1..5 are the gates across the road, 12
// units before the line, one per lane.
void buildFinish(SceneObject& root) {
  const Looks& l = looks();
  World& world = root.world();
  auto& finish = root.addComponent<WinCheck>();
  root.addComponent<engine::Collider>(glm::vec3(0, 2, 0), glm::vec3(8, 4, 0.6f), true);

  SceneObject& quadPar = world.createObject("QuadPar");
  quadPar.setParent(&root, false);
  meshPart(quadPar, "band", l.cube, l.stretch, {0, 0.03f, 0}, {6.4f, 0.05f, 0.6f});
  quadPar.addComponent<engine::Collider>(glm::vec3(0, 2, 0), glm::vec3(8, 4, 0.6f), true);
  quadPar.addComponent<WinSkillUse>();

  const std::array<engine::render::Sprite, 5> labels = gateLabels();
  for (size_t k = 0; k < 5; ++k) finish.buffbs[k] = labels[k];
  for (int k = 0; k < 5; ++k) {
    SceneObject& gate = world.createObject(fmt::format("gate{}", k + 1), &root);
    const float x = -2.4f + 1.2f * static_cast<float>(k);
    gate.transform().setLocalPosition({x, 0, -12});
    meshPart(gate, "panel", l.cube, l.gatePanel, {0, 3.1f, 0}, {1.1f, 0.9f, 0.08f});
    meshPart(gate, "postL", l.cube, l.post, {-0.56f, 1.6f, 0}, {0.08f, 3.2f, 0.08f});
    meshPart(gate, "postR", l.cube, l.post, {0.56f, 1.6f, 0}, {0.08f, 3.2f, 0.08f});
    SceneObject& label = world.createObject("label", &gate);
    label.transform().setLocalPosition({0, 3.1f, -0.06f});
    // Readable from behind the car (the camera looks along +z).
    label.transform().setLocalEulerAngles({0, 180, 0});
    label.addComponent<engine::SpriteRenderer>(labels[static_cast<size_t>(k)]).sortingOrder = 1;
    gate.addComponent<engine::Collider>(glm::vec3(0, 1.5f, 0), glm::vec3(1.2f, 3, 0.5f), true);
    gate.addComponent<CoinAddBS>();
  }
  meshPart(root, "line", l.cube, l.finishLine, {0, 0.03f, 0}, {6.4f, 0.05f, 0.8f});
  meshPart(root, "archL", l.cube, l.post, {-3.3f, 2.5f, 0}, {0.25f, 5, 0.25f});
  meshPart(root, "archR", l.cube, l.post, {3.3f, 2.5f, 0}, {0.25f, 5, 0.25f});
  meshPart(root, "archTop", l.cube, l.finishLine, {0, 5, 0}, {6.85f, 0.3f, 0.25f});
}

void buildSkillTrigger(SceneObject& root) {
  root.addComponent<engine::Collider>(glm::vec3(0, 2, 0), glm::vec3(8, 4, 0.6f), true);
  root.addComponent<WinSkillUse>();
}

// A built-in car model from "Cars/car_<index>" in the resources.
void buildBuiltInCar(SceneObject& root, int index) {
  const std::string path = fmt::format("Cars/car_{}", index);
  const auto model = Vantor::AssetServices::ResourcesOf(root.world()).load<nlohmann::json>(path);
  if (!model) {
    engine::log::warn("car", "built-in car model {} is missing", path);
    return;
  }
  buildCarModel(*model, root);
}

}  // namespace

void registerCarTemplates(World& world) {
  engine::TemplateRegistry& templates = world.templates();
  templates.add("coin", buildCoin);
  templates.add("point1", buildPoint);
  templates.add("WinCheck", buildFinish);
  templates.add("WinSkillUse", buildSkillTrigger);
  for (int i = 0; i < 3; ++i) {
    templates.add(fmt::format("Cars/car_{}", i), [i](SceneObject& root) { buildBuiltInCar(root, i); });
  }
}

// The car stands at road distance 20 until it moves; roads start near the origin along +z.
constexpr float kStartZ = 20;

Role& addCar(World& world, SceneObject& canvas) {
  World::BuildScope scope(world);
  // "Player": the name the camera follow, the scenery rings and the floors find the car by.
  SceneObject& root = world.createObject("Player");

  SceneObject& body = world.createObject("CarBody", &root);
  body.setTag("Player");
  auto& trigger = body.addComponent<engine::Collider>(glm::vec3(0, 0.5f, 0.07f), glm::vec3(1, 1, 2.53f), true);
  body.addComponent<engine::Rigidbody>();
  auto& contacts = body.addComponent<RoleCollider>();
  contacts.cars = {"Cars/car_0", "Cars/car_1", "Cars/car_2"};
  contacts.buildModel = [](const nlohmann::json& model, SceneObject& parent) { return buildCarModel(model, parent); };
  body.addComponent<CarLean>();
  body.addComponent<CarFinishAnim>();

  // The skill's effects under one root: very-low quality keeps only the shield ("blockEff").
  SceneObject& skillEffects = world.createObject("skilleff", &body);
  engine::ParticleSystem& shield = sparks(skillEffects, "blockEff", Color{0.4f, 0.85f, 1.0f, 1}, true, 0);
  auto& skillSound = shield.object().addComponent<engine::AudioSource>();
  engine::ParticleSystem& wind = sparks(skillEffects, "WindParticle", Color{0.9f, 0.95f, 1.0f, 0.8f}, true, 0);
  wind.object().transform().setLocalPosition({0, 0.6f, 2.5f});

  auto& jump = root.addComponent<CarJumpAnim>();

  // The camera waits close behind the start spot; the start move takes it to its run pose,
  // from where it follows the car's height and progress.
  SceneObject* camera = world.findObject("Main Camera");
  if (camera) {
    camera->transform().setLocalPosition({0, 3.4f, kStartZ - 8});
    camera->transform().setLocalEulerAngles({14, 0, 0});
    jump.camera_t = *camera;
  }

  SceneObject& area = engine::ui::createElement(world, std::string(Role::DragRoleTAG), canvas);
  engine::ui::rectOf(area).set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  area.addComponent<engine::ui::Image>().setColor(Color{0, 0, 0, 0});
  auto& touch = area.addComponent<PointerHandleEvent>();

  auto& role = root.addComponent<Role>();
  role.event_handle = touch;
  role.box = trigger;
  role.jianwu = shield;
  role.WindParticle = wind;
  role.skillSound = skillSound;
  role.isTestMode = world.settings().getBool("testMode", false);
  // The camera is a scene root: its run pose is given in the world, behind the start spot.
  role.cameraMoveZ += kStartZ;
  return role;
}

}  // namespace scenes::game
