// The developer scenes, loaded by name as --scene loads them: the jump test drives the car over
// its ramps and starts over, the lighting save/restore puts the lights back, the debug panels'
// scene comes up wired, the chart trim scene writes its file.
#include "devtools/Fpscontrol.h"
#include "devtools/JumpTest.h"
#include "devtools/PlayerJumpTest.h"
#include "devtools/Test.h"
#include "engine/core/Log.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "tests/devtools/DevtoolsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace devtools_testing {
namespace {

// Scenes are opened through the same registration and loading by name as in the program. Tests
// then find objects by their scene names, so renaming an object in a scene breaks the lookup here.
class TestScenesTest : public DevtoolsFixture {
 protected:
  // The load takes effect at the end of a frame, which is why a frame is run before the active
  // scene's name is checked. The ASSERTs leave only this helper, not the test that called it.
  void open(const char* name) {
    scenes::registerAll(world());
    ASSERT_TRUE(world().loadScene(name));
    frame();
    ASSERT_EQ(world().activeSceneName(), name);
  }
  engine::SceneObject& named(const char* name) {
    engine::SceneObject* found = world().findObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

TEST_F(TestScenesTest, TheCarJumpsEachRampWithTheCameraBehindAndTheRunStartsOver) {
  // Created before the scene opens, so that it catches the log lines of the whole run; the jumps
  // are counted from them further down.
  engine::log::Capture log;
  open("JumpTest");
  engine::SceneObject& cube = named("Cube");
  engine::SceneObject& car = named("Car");
  engine::SceneObject& camera = named("Main Camera");
  auto* jumper = car.getComponent<PlayerJumpTest>();
  ASSERT_NE(jumper, nullptr);

  // These collect extremes over the whole drive, because a jump is over long before the loop ends
  // and the final pose would not show it.
  float highest = 0;
  bool rolled = false;
  float cameraGap = 0;
  // 60 units of road take 2 s; the second ramp is at 120.
  for (int i = 0; i < 300; ++i) {
    // The road passes at 30 units a second. At 60 frames a second, 300 frames are 5 s or about 150
    // units: beyond the second ramp at 120, but short of the restart at 170.
    frame();
    highest = std::max(highest, car.transform().localPosition().y);
    rolled = rolled || std::abs(car.transform().localEulerAngles().z) > 1.0f;
    // Between landings (a landing's shake holds the camera where it landed for 0.3 s).
    if (i == 200) cameraGap = cube.transform().localPosition().z - camera.transform().localPosition().z;
  }
  size_t jumps = 0;
  // A jump is recognised by a log message that is exactly "1", so a change to that message changes
  // this count.
  for (const auto& line : log.lines()) jumps += line.message == "1" ? 1 : 0;
  EXPECT_EQ(jumps, 2u) << "one jump per ramp";
  EXPECT_GT(highest, 1.0f);
  EXPECT_TRUE(rolled) << "the second ramp is \"JumpRotate\"";
  EXPECT_NEAR(cameraGap, 10.0f, 0.01f) << "the camera keeps its distance in z";
  EXPECT_TRUE(jumper->timeAction.empty()) << "both jumps have landed";

  // The end is at 240: past 170 the run starts over.
  for (int i = 0; i < 90; ++i) frame();
  // Another 90 frames add about 45 units at the same speed, which passes 170. A z below 60
  // therefore means that the cube was put back near the start and is driving again.
  EXPECT_LT(cube.transform().localPosition().z, 60.0f);
  EXPECT_FLOAT_EQ(cube.transform().localPosition().y, 0.5f);
}

// Sideways movement adds up from drag to drag: 270 pixels to the right give +5, and the same
// distance to the left leads back to 0. Two more drags to the left would reach -10, and the clamp
// holds the car at -5.
TEST_F(TestScenesTest, DraggingMovesTheCarSidewaysWithinFiveUnits) {
  open("JumpTest");
  engine::SceneObject& car = named("Car");
  script.drag({270, 300}, {540, 300}, 10);
  // Two frames more than the drag's ten steps, so that its last step has been handled before the
  // position is read. The two queued drags below get 24 for the same reason.
  frame(12);
  EXPECT_NEAR(car.transform().localPosition().x, 5.0f, 1e-4f) << "270 pixels of 540 are five units";
  script.drag({270, 300}, {0, 300}, 10);
  frame(12);
  EXPECT_NEAR(car.transform().localPosition().x, 0.0f, 1e-4f);
  script.drag({270, 300}, {0, 300}, 10);
  script.drag({270, 300}, {0, 300}, 10);
  frame(24);
  EXPECT_NEAR(car.transform().localPosition().x, -5.0f, 1e-4f) << "clamped";
  EXPECT_FLOAT_EQ(car.getComponent<PlayerJumpTest>()->pos_now.x, -5.0f);
}

TEST_F(TestScenesTest, TheLightingIsSavedAndPutBack) {
  open("JumpTest");
  auto* lighting = named("Scenery").getComponent<devtools::Test>();
  ASSERT_NE(lighting, nullptr);
  auto* light = named("Directional Light").getComponent<engine::Light>();
  auto* road = named("Road").getComponent<engine::MeshRenderer>();
  engine::RenderSystem& render = engine::RenderSystem::of(world());
  const engine::Color ambient = render.ambient;

  lighting->ApplyLightmapSettings();
  render.ambient = engine::Color::white();
  EXPECT_EQ(render.ambient, engine::Color::white()) << "nothing saved: nothing to apply";

  // The state saved here has a white ambient colour, a light intensity of 1 and a lit road. All
  // three are changed afterwards, so the checks can pass only if applying really writes them back.
  lighting->SaveLightmapSettings();
  EXPECT_EQ(lighting->_lightmapInfos.size(), 1u);
  EXPECT_EQ(lighting->_rendererInfos.size(), 3u) << "the road and both ramps";
  light->intensity = 0.1f;
  // Puts the scene's original colour back, so that the white expected below has to come from the
  // saved state.
  render.ambient = ambient;
  road->materials[0]->setShader(engine::render::ShaderId::Unlit);
  lighting->ApplyLightmapSettingsForStandardShader();
  EXPECT_FLOAT_EQ(light->intensity, 1.0f);
  EXPECT_EQ(render.ambient, engine::Color::white());
  EXPECT_EQ(road->materials[0]->shader(), engine::render::ShaderId::Lit);
}

TEST_F(TestScenesTest, TheDebugPanelsSceneComesUpWired) {
  open("DebugPanels");
  auto* panel = named("Fpscontrol").getComponent<Fpscontrol>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->qualityt->text(), "level Low");
  engine::SceneObject& blocks = named("Blocks");
  // Calls the panel's handler directly, without a click. The blocks disappear only if the scene
  // connected the panel to the "Blocks" object.
  panel->OnBlockS();
  EXPECT_FALSE(blocks.activeSelf());
}

TEST_F(TestScenesTest, TheChartTrimSceneWritesTheFirstBuiltInChartTrimmed) {
  open("ChartTrim");
  // The scene writes the file during the frame that open() runs, into the test's own temporary
  // directory.
  const std::optional<std::string> text = engine::files::readText(dir.path() / "SaveSubLenFile");
  ASSERT_TRUE(text) << "the built-in charts are generated before this suite runs";
  // With exceptions turned off, malformed text gives a discarded value. The is_array() check then
  // fails the test in the ordinary way, without an exception.
  const nlohmann::json notes = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(notes.is_array());
  ASSERT_FALSE(notes.empty());
  EXPECT_GE(notes.front()["time"].get<int>(), 0);
}

}  // namespace
}  // namespace devtools_testing
