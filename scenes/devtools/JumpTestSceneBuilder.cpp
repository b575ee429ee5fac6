// "JumpTest": a grey road running to a far end marker, two ramps tagged "TestJump" on it (the
// second, "JumpRotate", also rolls the car), and "Cube" driving forward with the car as its
// first child. The camera keeps behind the car; the scenery root carries the lighting
// save/restore.
#include "scenes/devtools/DevToolScenes.h"

#include "devtools/JumpTest.h"
#include "devtools/PlayerJumpTest.h"
#include "devtools/Test.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "scenes/SceneMaterials.h"

namespace scenes::devtools {
namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::SceneObject;

constexpr float kRoadLength = 240.0f;

SceneObject& buildScenery(engine::World& world, const MeshPtr& cube) {
  SceneObject& scenery = world.createObject("Scenery");
  SceneObject& sun = world.createObject("Directional Light", &scenery);
  sun.transform().setLocalEulerAngles({50, -30, 0});
  sun.addComponent<engine::Light>();
  meshPart(scenery, "Road", cube, lit(Color{0.3f, 0.3f, 0.34f, 1.0f}), {0, -0.05f, kRoadLength * 0.5f},
           {12, 0.1f, kRoadLength});
  const struct {
    const char* name;
    float z;
    Color colour;
  } ramps[] = {{"Jump", 60, Color{1.0f, 0.6f, 0.1f, 1.0f}}, {"JumpRotate", 120, Color{1.0f, 0.25f, 0.6f, 1.0f}}};
  for (const auto& ramp : ramps) {
    SceneObject& made = meshPart(scenery, ramp.name, cube, glowing(ramp.colour), {0, 0.1f, ramp.z}, {12, 0.2f, 2});
    made.setTag("TestJump");
    made.addComponent<engine::Collider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
  }
  scenery.addComponent<::devtools::Test>();
  scenery.addComponent<::devtools::TestSimple>();
  return scenery;
}

// The car's jump: up and down once, a drift out and back, a full roll and a nose dip.
void giveCurves(PlayerJumpTest& car) {
  car.y_curve = AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
  car.car_x_move_curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  car.rotate_curve360 = AnimationCurve::linear(0, 0, 1, 1);
  car.car_forward_rotate_curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

}  // namespace

void buildJumpTest(engine::World& world) {
  engine::RenderSystem::of(world).ambient = Color{0.45f, 0.45f, 0.5f, 1.0f};
  auto cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  buildScenery(world, cube);
  SceneObject& end = world.createObject("End");
  end.transform().setLocalPosition({0, 0, kRoadLength});

  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition({0, 6, -10});
  camera.transform().setLocalEulerAngles({20, 0, 0});
  camera.addComponent<engine::Camera>().settings.clearColor = Color{0.1f, 0.12f, 0.18f, 1.0f};

  SceneObject& mover = world.createObject("Cube");
  mover.transform().setLocalPosition({0, 0.5f, 0});
  SceneObject& car = meshPart(mover, "Car", cube, lit(Color{0.2f, 0.8f, 1.0f, 1.0f}), {0, 0, 0}, {1.4f, 0.8f, 2.4f});
  car.addComponent<engine::Collider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
  car.addComponent<engine::Rigidbody>();
  auto& jumper = car.addComponent<PlayerJumpTest>();
  jumper.camera_t = camera;
  giveCurves(jumper);

  auto& driver = world.createObject("JumpTest").addComponent<JumpTest>();
  driver.end = end;
  driver.Cube = mover;
}

}  // namespace scenes::devtools
