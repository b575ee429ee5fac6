// "DebugPanels": a few lit blocks on a strip of scenery under a camera with post-processing and a
// screen shake, and over them the debug panel (quality, post, scenery, UI, blocks, close), the
// screen-shake test button and a cube that shakes its scale.
#include "scenes/devtools/DevToolScenes.h"

#include "devtools/DoAnimTest.h"
#include "devtools/Fpscontrol.h"
#include "devtools/SVtest.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/PostDataSet.h"
#include "gameplay/ScreeVibration.h"
#include "scenes/SceneMaterials.h"
#include "scenes/devtools/DevToolLook.h"

namespace scenes::devtools {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

// Borrowed pointers to the parts of the 3D scene that the panel steers. The world owns the
// objects; buildWorld fills all four fields, and buildDebugPanels dereferences them without a null
// check, so a new field has to be set in the return statement too.
struct World3d {
  SceneObject* map = nullptr;
  SceneObject* blocks = nullptr;
  ScreeVibration* shake = nullptr;
  MobilePostProcessing* post = nullptr;
};

// Builds the 3D half of the scene. The ground and the blocks hang from roots of their own, "Map2"
// and "Blocks", so that the panel can be given each group as one object.
World3d buildWorld(engine::World& world) {
  auto cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  world.createObject("Directional Light").addComponent<engine::Light>();
  SceneObject& map = world.createObject("Map2");
  meshPart(map, "Ground", cube, lit(Color{0.25f, 0.3f, 0.28f, 1.0f}), {0, -1, 20}, {30, 0.2f, 60});
  SceneObject& blocks = world.createObject("Blocks");
  // Blocks cycle through three columns, x = -2.5, 0, 2.5, and step 6 further away each time: i = 0
  // lands at x -2.5, z 8, and i = 4 at x 0, z 32.
  for (int i = 0; i < 5; ++i) {
    meshPart(blocks, "block", cube, glowing(Color{0.3f, 0.6f, 1.0f, 1.0f}),
             {static_cast<float>(i % 3 - 1) * 2.5f, 0, 8.0f + 6.0f * static_cast<float>(i)}, {1.2f, 1, 1});
  }
  SceneObject& shaking = meshPart(world.createObject("AnimTest"), "Cube", cube, lit(Color{1.0f, 0.85f, 0.2f, 1.0f}),
                                  {0, 2, 12}, {1.5f, 1.5f, 1.5f});
  shaking.addComponent<DoAnimTest>();

  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.transform().setLocalPosition({0, 4, -8});
  camera.transform().setLocalEulerAngles({15, 0, 0});
  camera.addComponent<engine::Camera>().settings.clearColor = Color{0.1f, 0.12f, 0.18f, 1.0f};
  auto& post = camera.addComponent<MobilePostProcessing>();
  camera.addComponent<PostDataSet>().mobilePost = post;
  auto& shake = camera.addComponent<ScreeVibration>();
  // The shake starts disabled, so the camera is still when the scene opens. Its pointer goes back
  // to the caller for the Shake button.
  shake.setEnabled(false);
  return {&map, &blocks, &shake, &post};
}

}  // namespace

// The 3D scene has to be built first, because the panel's fields are filled from the pointers it
// returns.
void buildDebugPanels(engine::World& world) {
  const World3d scene = buildWorld(world);
  UiBuilder b{world, engine::text::Font::loadDefault()};
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  // The frame-rate label sits on "Hud", a sibling of the panel and not a child. "Hud" is also the
  // one entry in control.uis, so what is done to that list leaves the panel and its buttons alone.
  SceneObject& hud = b.element(canvas, "Hud", {0, 700}, {1000, 200});
  ui::Text& fps = b.label(hud, "fps", "", 44, {0, 40}, {1000, 80});

  SceneObject& panel = b.image(canvas, "Fpscontrol", {0, -380}, {1000, 900}, kSlate).object();
  ui::Text& qualityText = b.label(panel, "qualityt", "", 44, {-250, 350}, {460, 80});
  ui::Text& postText = b.label(panel, "postt", "post 0", 44, {250, 350}, {460, 80});
  ui::Button& quality = button(b, panel, "quality", "Quality", {-250, 220});
  ui::Button& post = button(b, panel, "post", "Post", {250, 220});
  ui::Button& map = button(b, panel, "map", "Map", {-250, 80});
  ui::Button& uis = button(b, panel, "ui", "UI", {250, 80});
  ui::Button& blocks = button(b, panel, "blocks", "Blocks", {-250, -60});
  ui::Button& close = button(b, panel, "close", "Close", {250, -60});
  ui::Button& shakeButton = button(b, panel, "shake", "Shake", {0, -220}, {900, 110});

  auto& control = panel.addComponent<Fpscontrol>();
  control.post = post;
  control.quality = quality;
  control.postt = postText;
  control.qualityt = qualityText;
  control.fpst = fps;
  control.uis = {hud};
  control.Map2 = *scene.map;
  control.blocks = *scene.blocks;
  control.mobil = *scene.post;
  // Capturing a reference by reference binds to the component itself, not to the local name, so
  // these callbacks stay valid after this function returns. They do need the component to be alive
  // when a button is clicked.
  quality.onClick.addListener(control, [&control] { control.OnQua(); });
  post.onClick.addListener(control, [&control] { control.OnPost(); });
  map.onClick.addListener(control, [&control] { control.OnMap(); });
  uis.onClick.addListener(control, [&control] { control.OnUI(); });
  blocks.onClick.addListener(control, [&control] { control.OnBlockS(); });
  close.onClick.addListener(control, [&control] { control.Close(); });

  // The shake test sits on its own button's object and holds the camera's shake directly, so it
  // works apart from Fpscontrol.
  auto& shakeTest = shakeButton.object().addComponent<SVtest>();
  shakeTest.sv = *scene.shake;
  shakeButton.onClick.addListener(shakeTest, [&shakeTest] { shakeTest.BtnCB(); });
}

}  // namespace scenes::devtools
