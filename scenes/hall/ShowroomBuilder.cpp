#include "scenes/hall/ShowroomBuilder.h"

#include "core/util/StaticUtlis.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "frontend/HallBgMove.h"
#include "frontend/RoleHall.h"
#include "gameplay/PointerHandleEvent.h"
#include "scenes/Look.h"
#include "scenes/SceneMaterials.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/CarModel.h"
#include "scenes/game/CarTemplates.h"

#include <fmt/format.h>

#include <string>

namespace scenes::hall {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

// Drawn by the showroom camera alone.
constexpr int kShowroomLayer = 9;
// Where the car stands on the canvas: on the backdrop's road, under the shop's cards.
constexpr glm::vec2 kViewCentre{0, -330};
constexpr glm::vec2 kViewSize{1080, 640};
constexpr float kDiscDiameter = 5.6f;

// The turntable's disc, flat in the local xy plane (the showroom tilts it by 90 degrees about x):
// a dark plate with a neon rim and three spokes, so its turning reads.
void buildDisc(SceneObject& circle) {
  const MeshPtr cylinder = std::make_shared<engine::render::Mesh>(engine::primitives::cylinder(48));
  const MeshPtr cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  const glm::vec3 flat{90, 0, 0};
  SceneObject& plate = meshPart(circle, "plate", cylinder, lit(Color{0.18f, 0.12f, 0.32f, 1}), glm::vec3(0),
                                {kDiscDiameter, 0.05f, kDiscDiameter});
  plate.transform().setLocalEulerAngles(flat);
  SceneObject& rim = meshPart(circle, "rim", cylinder, glowing(kNeon, 0.9f), glm::vec3(0),
                              {kDiscDiameter + 0.3f, 0.03f, kDiscDiameter + 0.3f});
  rim.transform().setLocalEulerAngles(flat);
  const MaterialPtr spokeLook = glowing(kPink, 0.7f);
  for (int k = 0; k < 3; ++k) {
    // Just above the plate's top face (local -z is up once the disc is laid flat).
    SceneObject& spoke = meshPart(circle, fmt::format("spoke{}", k).c_str(), cube, spokeLook, {0, 0, -0.055f},
                                  {kDiscDiameter - 0.2f, 0.08f, 0.01f});
    spoke.transform().setLocalEulerAngles({0, 0, 60.0f * static_cast<float>(k)});
  }
}

// The camera, looking down a little at the turntable from in front, and its light.
void buildCamera(engine::World& world, SceneObject& root, const std::shared_ptr<engine::render::RenderTexture>& target) {
  SceneObject& eye = world.createObject("ShowroomCamera", &root);
  eye.transform().setLocalPosition({0, 2.6f, -9});
  eye.transform().setLocalEulerAngles({13, 0, 0});
  auto& camera = eye.addComponent<engine::Camera>();
  camera.settings.fieldOfView = 30;
  camera.settings.clearColor = faded(kNight, 0);
  camera.settings.cullingMask = 1u << kShowroomLayer;
  camera.settings.target = target;
  camera.settings.depth = -1;
  SceneObject& light = world.createObject("ShowroomLight", &root);
  light.transform().setLocalEulerAngles({38, -32, 0});
  light.addComponent<engine::Light>().intensity = 1.3f;
  // The hall's own camera leaves the showroom to this one.
  if (SceneObject* main = world.findObject("Main Camera")) {
    if (auto* hallCamera = main->getComponent<engine::Camera>()) hallCamera->settings.cullingMask &= ~(1u << kShowroomLayer);
  }
}

ui::Button& arrowButton(const UiBuilder& b, SceneObject& parent, const std::string& name, const char* glyph, float x) {
  ui::Image& face = b.image(parent, name, {x, 0}, {120, 120}, faded(kTrack, 0.9f));
  addGlow(face, 4);
  b.label(face.object(), "Glyph", glyph, 72, {0, 4}, {120, 120}).setColor(kNeon);
  return face.object().addComponent<ui::Button>();
}

}  // namespace

RoleHall& buildShowroom(UiBuilder& b, SceneObject& canvas) {
  engine::World& world = b.world;
  if (!world.templates().has("Cars/car_0")) game::registerCarTemplates(world);

  // Far from the hall's own camera, which draws the canvas only.
  SceneObject& root = world.createObject("RoleHall");
  root.transform().setPosition({0, -1000, 0});
  SceneObject& cars = world.createObject("cars", &root);
  for (int i = 0; i < 3; ++i) {
    if (SceneObject* model = world.instantiate(fmt::format("Cars/car_{}", i), &cars)) model->setActive(false);
  }
  SceneObject& circle = world.createObject("circle", &root);
  circle.transform().setLocalPosition({0, -0.06f, 0});
  buildDisc(circle);
  auto target = std::make_shared<engine::render::RenderTexture>(static_cast<int>(kViewSize.x),
                                                                static_cast<int>(kViewSize.y), "Showroom");
  buildCamera(world, root, target);
  Vantor::StaticUtlis::SetLayer(root, kShowroomLayer);

  auto& view = b.element(canvas, "RoleShow", kViewCentre, kViewSize).addComponent<ui::RawImage>();
  view.setTexture(engine::render::TextureRef(std::shared_ptr<const engine::render::RenderTexture>(target)));

  auto& showroom = root.addComponent<RoleHall>();
  showroom.buildModel = [](const nlohmann::json& model, SceneObject& parent) {
    SceneObject* built = game::buildCarModel(model, parent);
    if (built) Vantor::StaticUtlis::SetLayer(*built, kShowroomLayer);
    return built;
  };
  showroom.dragArea = &view.object().addComponent<PointerHandleEvent>();
  return showroom;
}

void buildCarButtons(UiBuilder& b, SceneObject& shopPage, RoleHall& showroom) {
  SceneObject& arrows = b.element(shopPage, "CarArrows", kViewCentre, {kViewSize.x, 140});
  arrowButton(b, arrows, "Last_car", "‹", -455);
  arrowButton(b, arrows, "Next_car", "›", 455);
  arrows.addComponent<HallBgMove>().roleHall = &showroom;
}

}  // namespace scenes::hall
