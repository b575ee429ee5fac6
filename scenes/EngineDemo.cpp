/*
 * Builds a demonstration scene that puts the engine's main parts on screen together.
 * registerEngineDemo hands the world a builder under the name "EngineDemo"; when it runs,
 * buildDemo sets fog and light, generates a road mesh along a spline, lays spinning blocks on it
 * and sends a camera along the same path. The spline component is the shared piece: mesh, blocks
 * and camera all take their positions from it. buildPanel then adds a canvas with sample controls,
 * whose listeners act only on the panel itself.
 */
#include "scenes/EngineDemo.h"

#include "scenes/SceneMaterials.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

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
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

#include <filesystem>

namespace scenes {
namespace {

using namespace engine;

// Turns its object about the Y axis. Scaling by the frame's delta time keeps the speed the same at
// any frame rate.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 45.0f;

 protected:
  void onUpdate() override { transform().rotate({0, degreesPerSecond * world().time().deltaTime(), 0}); }
};

// The first generated road, or a gentle S-bend when the content has not been generated.
Spline demoRoad() {
  // The error_code overloads make a missing or unreadable folder fall through to the built-in bend
  // instead of throwing.
  std::error_code error;
  const std::filesystem::path folder = defaultCatalogueRoot() / "Assets" / "_A" / "Road";
  if (std::filesystem::is_directory(folder, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".json") continue;
      // A file that does not load is passed over and the next one tried. Directory order is
      // unspecified, so with several roads present the choice between them is not fixed.
      if (auto road = loadRoadSpline(entry.path())) return road->spline;
    }
  }
  log::info("demo", "no generated road found; using a built-in bend");
  std::vector<SplinePoint> points;
  for (int i = 0; i < 12; ++i) {
    SplinePoint p;
    // Twelve points 60 units apart reach from z = 0 to z = 660 and swing up to 20 units to either
    // side.
    p.position = {20.0f * std::sin(static_cast<float>(i) * 0.5f), 0.0f, 60.0f * static_cast<float>(i)};
    points.push_back(p);
  }
  return Spline(points, SplineType::CatmullRom);
}

// --- the UI panel: one of every control, in canvas units of the 1080x1920 reference ------------
void buildPanel(World& world) {
  std::shared_ptr<text::Font> font = text::Font::loadDefault();
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  UiBuilder b{world, font};
  const Color ink = look::kInk;
  const Color neon = look::kNeon;
  const Color pink = look::kPink;

  SceneObject& panel = b.image(canvas, "Panel", {0, 420}, {900, 880}, ink).object();
  b.label(panel, "Title", "Lanebeat <color=#00E2FF>engine</color> 引擎", 56, {0, 370}, {860, 90});

  ui::Image& buttonFace = b.image(panel, "Button", {-220, 240}, {360, 110}, pink);
  auto& button = buttonFace.object().addComponent<ui::Button>();
  ui::Text& buttonLabel = b.label(buttonFace.object(), "Text", "Play", 44, {0, 0}, {340, 100});
  // The lambda keeps a reference to the label, so the label must live as long as the button can be
  // clicked. It sits on a child of the button's object.
  button.onClick.addListener([&buttonLabel] { buttonLabel.setText("Played"); });

  ui::Image& toggleBox = b.image(panel, "Toggle", {220, 240}, {110, 110}, look::kTrack);
  ui::Image& check = b.image(toggleBox.object(), "Checkmark", {0, 0}, {70, 70}, neon);
  auto& toggle = toggleBox.object().addComponent<ui::Toggle>();
  toggle.setGraphic(&check);
  toggle.setIsOnWithoutNotify(true);
  b.label(panel, "VibrationLabel", "Vibration", 40, {380, 240}, {200, 100}, text::TextAnchor::MiddleLeft);

  ui::Image& track = b.image(panel, "Slider", {0, 110}, {760, 36}, look::kTrack);
  auto& slider = track.object().addComponent<ui::Slider>();
  SceneObject& fillArea = b.element(track.object(), "Fill Area", {0, 0}, {0, 0});
  ui::Image& fill = b.image(fillArea, "Fill", {0, 0}, {0, 0}, neon);
  SceneObject& handleArea = b.element(track.object(), "Handle Slide Area", {0, 0}, {0, 0});
  ui::Image& handle = b.image(handleArea, "Handle", {0, 0}, {48, 64}, Color::white());
  // Anchors from 0 to 1 with zero offsets make these three rectangles fill their parents,
  // replacing the zero sizes given above. The handle is left out because it keeps its own 48 by 64
  // size.
  for (SceneObject* o : {&fillArea, &fill.object(), &handleArea}) ui::rectOf(*o).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  slider.setFillRect(&ui::rectOf(fill.object()));
  slider.setHandleRect(&ui::rectOf(handle.object()));
  // Set after the fill and handle are assigned, since those are what show the value.
  slider.setValue(0.65f);

  ui::Image& dropdownFace = b.image(panel, "Dropdown", {-220, -20}, {360, 100}, look::kTrack);
  auto& dropdown = dropdownFace.object().addComponent<ui::Dropdown>();
  dropdown.setCaptionText(&b.label(dropdownFace.object(), "Caption", "", 40, {0, 0}, {340, 90}));
  // The options go in before the value is set, because the value is an index into them.
  dropdown.addOptions({"中文", "English"});
  dropdown.setValue(1);

  ui::Image& fieldFace = b.image(panel, "InputField", {220, -20}, {360, 100}, Color{0.95f, 0.95f, 1.0f, 1.0f});
  auto& field = fieldFace.object().addComponent<ui::InputField>();
  ui::Text& fieldText = b.label(fieldFace.object(), "Text", "", 38, {0, 0}, {330, 90}, text::TextAnchor::MiddleLeft);
  fieldText.setColor(Color{0.1f, 0.05f, 0.2f, 1.0f});
  field.setTextComponent(&fieldText);
  field.setText("Search songs");

  // A scroll view of song rows with a vertical layout.
  ui::Image& viewport = b.image(panel, "Scroll View", {0, -260}, {820, 320}, Color{0.0f, 0.0f, 0.0f, 0.35f});
  viewport.object().addComponent<ui::RectMask2D>();
  auto& scroll = viewport.object().addComponent<ui::ScrollRect>();
  SceneObject& content = b.element(viewport.object(), "Content", {0, 0}, {800, 0});
  // The content is anchored to the top edge and stretched to the viewport's width, so it extends
  // downwards. Its height is worked out by hand: six rows of 100 with five gaps of 10 need 650,
  // and 6 * 110 = 660 covers that. Changing the number of songs means changing this figure, the
  // array and the loop limit together.
  ui::rectOf(content).set({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 6 * 110});
  auto& column = content.addComponent<ui::VerticalLayoutGroup>();
  column.spacing = 10.0f;
  // With forced expansion off, the rows keep the preferred height of 100 given to them below.
  column.childForceExpandHeight = false;
  const char* songs[] = {"Neon Drive", "Midnight Lane", "Sunset Grid", "Pulse Runner", "Skyline", "Afterglow"};
  for (int i = 0; i < 6; ++i) {
    ui::Image& row = b.image(content, "Row", {0, 0}, {800, 100}, i % 2 ? look::kRowOdd : look::kRowEven);
    row.object().addComponent<ui::LayoutElement>().preferredHeightValue = 100.0f;
    b.label(row.object(), "Name", songs[i], 40, {-120, 0}, {520, 90}, text::TextAnchor::MiddleLeft);
    ui::Image& stars = b.image(row.object(), "Stars", {320, 0}, {80, 80}, Color{1.0f, 0.85f, 0.2f, 1.0f});
    stars.setType(ui::Image::Type::Filled);
    stars.setFillMethod(ui::Image::FillMethod::Radial360);
    // The radial fill grows from row to row, from 0.2 in the first to 0.95 in the sixth.
    stars.setFillAmount(0.2f + 0.15f * static_cast<float>(i));
  }
  scroll.setViewport(&ui::rectOf(viewport.object()));
  scroll.setContent(&ui::rectOf(content));
}

void buildDemo(World& world) {
  RenderSystem& render = RenderSystem::of(world);
  // The fog colour equals the camera's clear colour below, so the road fades into the background.
  // The fog ends at 260, well before the far clip at 400, which hides the point where geometry is
  // cut off. Change the colours and distances as a set.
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
  // Four points across the road make three strips, and `slots` names a material for each: the
  // raised edges use slot 1, which glows, and the flat middle from -4 to 4 uses slot 0, the
  // asphalt.
  surface.profile = {{-4.5f, 0.3f}, {-4.0f, 0.0f}, {4.0f, 0.0f}, {4.5f, 0.3f}};
  surface.slots = {1, 0, 1};
  surface.autoCount = true;
  surface.pieceLength = 20.0f;
  generator.builder.addChannel(surface);
  generator.builder.setClip({0.0, 0.35});
  auto asphalt = std::make_shared<render::Material>(render::ShaderId::Lit);
  asphalt->setColor(Color{0.16f, 0.15f, 0.22f, 1.0f});
  generator.materials[0] = asphalt;
  generator.materials[1] = glowing(Color{0.1f, 0.9f, 1.0f, 1.0f}, 0.8f);
  // Comes last because it builds from the path, channel, clip range and materials set above.
  generator.rebuild();

  // Blocks in three lanes, like a chart laid on the road.
  auto cube = std::make_shared<render::Mesh>(primitives::cube());
  // One material per lane, shared by its blocks, just as the 40 blocks share a single cube mesh.
  const std::shared_ptr<render::Material> colours[] = {glowing(Color{1.0f, 0.25f, 0.6f, 1.0f}, 0.8f),
                                                        glowing(Color{0.3f, 0.6f, 1.0f, 1.0f}, 0.8f),
                                                        glowing(Color{1.0f, 0.85f, 0.2f, 1.0f}, 0.8f)};
  for (int i = 0; i < 40; ++i) {
    // Runs through the lanes with a shift after every three blocks: i = 0 to 5 gives 0, 1, 2, 1,
    // 2, 0. The pattern looks varied but is the same on each run.
    const int lane = (i * 7 + i / 3) % 3;
    // The blocks stand from 30 to 498 units along the path, which fits on the built-in bend of at
    // least 660.
    const SplineSample at = path.evaluateByDistance(30.0 + 12.0 * i);
    SceneObject& block = world.createObject("block");
    // Lanes 0, 1 and 2 become offsets of -2.6, 0 and 2.6 along the road's own right vector, inside
    // the flat strip. Using the sample's right and up vectors keeps blocks in their lanes through
    // bends.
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
  // As a child of the rig, the camera needs no movement code: the follower moves the rig, and the
  // fixed local offset holds the camera 6.5 above and 10 behind it, tilted by 22 degrees.
  SceneObject& cameraObject = world.createObject("Main Camera", &rig);
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setLocalPosition({0, 6.5f, -10});
  cameraObject.transform().setLocalEulerAngles({22, 0, 0});
  auto& camera = cameraObject.addComponent<Camera>();
  camera.settings.clearColor = Color{0.12f, 0.05f, 0.22f, 1.0f};
  camera.settings.fieldOfView = 60.0f;
  camera.settings.farClip = 400.0f;

  buildPanel(world);
}

}  // namespace

void registerEngineDemo(World& world) {
  // Registration builds nothing by itself; the objects are created when the world calls the
  // lambda, in the world passed to it.
  world.registerScene("EngineDemo", [](World& w, Scene&) { buildDemo(w); });
}

}  // namespace scenes
