#include "scenes/EngineDemo.h"

#include "engine/assets/DefaultContentRoots.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"
#include "engine/spline/RoadSplineLoader.h"
#include "engine/spline/SplineMeshGenerator.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplinePathFollower.h"

#include <filesystem>

namespace scenes {
namespace {

using namespace engine;

class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 45.0f;

 protected:
  void onUpdate() override { transform().rotate({0, degreesPerSecond * world().time().deltaTime(), 0}); }
};

// The first generated road, or a gentle S-bend when the content has not been generated.
Spline demoRoad() {
  std::error_code error;
  const std::filesystem::path folder = defaultCatalogueRoot() / "Assets" / "_A" / "Road";
  if (std::filesystem::is_directory(folder, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".json") continue;
      if (auto road = loadRoadSpline(entry.path())) return road->spline;
    }
  }
  log::info("demo", "no generated road found; using a built-in bend");
  std::vector<SplinePoint> points;
  for (int i = 0; i < 12; ++i) {
    SplinePoint p;
    p.position = {20.0f * std::sin(static_cast<float>(i) * 0.5f), 0.0f, 60.0f * static_cast<float>(i)};
    points.push_back(p);
  }
  return Spline(points, SplineType::CatmullRom);
}

std::shared_ptr<render::Material> glowing(Color color) {
  auto material = std::make_shared<render::Material>(render::ShaderId::Emissive);
  material->setColor(color);
  material->setColor("_EmissionColor", color);
  material->setFloat("_Glow", 0.8f);
  return material;
}

void buildDemo(World& world) {
  RenderSystem& render = RenderSystem::of(world);
  render.fog = {render::FogMode::Linear, Color{0.12f, 0.05f, 0.22f, 1.0f}, 0.01f, 40.0f, 260.0f};
  render.ambient = Color{0.35f, 0.3f, 0.45f, 1.0f};

  SceneObject& sun = world.createObject("Directional Light");
  sun.transform().setLocalEulerAngles({50, -30, 0});
  sun.addComponent<Light>().intensity = 1.1f;

  SceneObject& roadObject = world.createObject("Road");
  auto& path = roadObject.addComponent<SplinePath>(demoRoad());
  auto& generator = roadObject.addComponent<SplineMeshGenerator>();
  generator.path = path;
  SplineMeshChannel surface;
  surface.name = "surface";
  surface.profile = {{-4.5f, 0.3f}, {-4.0f, 0.0f}, {4.0f, 0.0f}, {4.5f, 0.3f}};
  surface.slots = {1, 0, 1};
  surface.autoCount = true;
  surface.pieceLength = 20.0f;
  generator.builder.addChannel(surface);
  generator.builder.setClip({0.0, 0.35});
  auto asphalt = std::make_shared<render::Material>(render::ShaderId::Lit);
  asphalt->setColor(Color{0.16f, 0.15f, 0.22f, 1.0f});
  generator.materials[0] = asphalt;
  generator.materials[1] = glowing(Color{0.1f, 0.9f, 1.0f, 1.0f});
  generator.rebuild();

  // Blocks in three lanes, like a chart laid on the road.
  auto cube = std::make_shared<render::Mesh>(primitives::cube());
  const std::shared_ptr<render::Material> colours[] = {glowing(Color{1.0f, 0.25f, 0.6f, 1.0f}),
                                                        glowing(Color{0.3f, 0.6f, 1.0f, 1.0f}),
                                                        glowing(Color{1.0f, 0.85f, 0.2f, 1.0f})};
  for (int i = 0; i < 40; ++i) {
    const int lane = (i * 7 + i / 3) % 3;
    const SplineSample at = path.evaluateByDistance(30.0 + 12.0 * i);
    SceneObject& block = world.createObject("block");
    block.transform().setPosition(at.position + at.right * (2.6f * static_cast<float>(lane - 1)) + at.up * 0.8f);
    block.transform().setRotation(at.rotation);
    block.transform().setLocalScale(glm::vec3(1.2f, 1.0f, 1.0f));
    block.addComponent<MeshRenderer>(cube, colours[lane]);
    block.addComponent<Spinner>().degreesPerSecond = 30.0f + 10.0f * static_cast<float>(lane);
  }

  // The camera rides the road behind where the car would be.
  SceneObject& rig = world.createObject("CameraRig");
  auto& follower = rig.addComponent<SplinePathFollower>();
  follower.path = path;
  follower.follower.setSpeed(25.0);
  follower.setDistance(5.0);
  SceneObject& cameraObject = world.createObject("Main Camera", &rig);
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setLocalPosition({0, 6.5f, -10});
  cameraObject.transform().setLocalEulerAngles({22, 0, 0});
  auto& camera = cameraObject.addComponent<Camera>();
  camera.settings.clearColor = Color{0.12f, 0.05f, 0.22f, 1.0f};
  camera.settings.fieldOfView = 60.0f;
  camera.settings.farClip = 400.0f;
}

}  // namespace

void registerEngineDemo(World& world) {
  world.registerScene("EngineDemo", [](World& w, Scene&) { buildDemo(w); });
}

}  // namespace scenes
