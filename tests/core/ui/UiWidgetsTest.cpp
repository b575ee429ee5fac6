// The toggle look, the version label and the spinner.
#include "core/GameContext.h"
#include "core/ui/SetVersionText.h"
#include "core/ui/ToggleGame.h"
#include "core/ui/UIrotate.h"
#include "engine/app/Settings.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace core_testing {
namespace {

using engine::render::Sprite;

// Gives the widget tests a canvas to build on; it is a member of the base, so it exists before the
// objects of derived fixtures.
class UiWidgetsTest : public testing_support::WorldFixture {
 protected:
  engine::SceneObject& canvas = engine::ui::createCanvas(world);
};

class ToggleGameTest : public UiWidgetsTest {
 protected:
  // The members are initialised in this order, and the order matters: the toggle, the child
  // objects and both pictures must exist before `look` is added and searches for them.
  engine::SceneObject& root = engine::ui::createElement(world, "Toggle", canvas);
  engine::ui::Toggle& toggle = root.addComponent<engine::ui::Toggle>();
  engine::ui::Image& background =
      engine::ui::createElement(world, "Background", root).addComponent<engine::ui::Image>();
  engine::SceneObject& off = engine::ui::createElement(world, "Image", root);
  engine::SceneObject& on = engine::ui::createElement(world, "Image2", root);
  // The two sprites are empty and differ only as objects; the tests compare the pointers, which is
  // enough to tell them apart.
  std::shared_ptr<const Sprite> onPicture = std::make_shared<Sprite>();
  std::shared_ptr<const Sprite> offPicture = std::make_shared<Sprite>();
  ToggleGame& look = addLook();

  ToggleGame& addLook() {
    ToggleGame& l = root.addComponent<ToggleGame>();
    // The pictures are set after the component has been created, so they can only show from the
    // first value change on.
    l.CHO = onPicture;
    l.noCHO = offPicture;
    return l;
  }
};

TEST_F(ToggleGameTest, FindsItsPartsAndKeepsTheSceneLookAtCreation) {
  EXPECT_EQ(look.toggle.get(), &toggle);
  // "Image2" is taken as the chosen mark and "Image" as the unchosen one. No frame has run, so the
  // parts are found while the component is being added.
  EXPECT_EQ(look.choose.get(), &on);
  EXPECT_EQ(look.nochoose.get(), &off);
  EXPECT_EQ(look.back.get(), &background);
  // The toggle is on, yet both marks are active and the background has no sprite: creation links
  // the parts but applies no look.
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  EXPECT_EQ(background.sprite(), nullptr);
}

TEST_F(ToggleGameTest, EachValueChangeSwapsTheLook) {
  toggle.setIsOn(false);
  EXPECT_FALSE(on.activeSelf());
  EXPECT_TRUE(off.activeSelf());
  EXPECT_EQ(background.sprite(), offPicture);

  toggle.setIsOn(true);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  EXPECT_EQ(background.sprite(), onPicture);

  // The look depends on the event alone, so it now differs from the toggle's value until the next
  // notified change.
  toggle.setIsOnWithoutNotify(false);  // no value-change event, no new look
  EXPECT_TRUE(on.activeSelf());
  EXPECT_EQ(background.sprite(), onPicture);
}

TEST_F(UiWidgetsTest, ToggleLookWithoutPartsDoesNotFail) {
  engine::SceneObject& bare = engine::ui::createElement(world, "Bare", canvas);
  auto& toggle = bare.addComponent<engine::ui::Toggle>();
  bare.addComponent<ToggleGame>();
  // There are no assertions; the test passes if a value change with no children, and a look with
  // no toggle at all, get through.
  toggle.setIsOn(false);
  engine::ui::createElement(world, "NoToggle", canvas).addComponent<ToggleGame>();
  frame();
}

// The version comes from the build configuration among the World's resources.
class SetVersionTextTest : public UiWidgetsTest {
 protected:
  core::GameContext::Scope context{world};
  testing_support::TempDir resources;

  // Makes the temporary directory the resource root. It starts without a configuration file, which
  // the default version test relies on.
  SetVersionTextTest() { world.settings().merge({{"resources", {{"roots", {resources.path().string()}}}}}); }

  void writeConfig(const std::string& json) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a label reads it.
    std::ofstream(resources.path() / "QuenorTamrelTool_AppConfig.json") << json;
  }
};

TEST_F(SetVersionTextTest, ShowsTheBuildVersion) {
  writeConfig(R"({"VERSION": "2.3.1"})");
  engine::SceneObject& label = engine::ui::createElement(world, "Version", canvas);
  auto& text = label.addComponent<engine::ui::Text>();
  label.addComponent<SetVersionText>();
  // Adding the component writes nothing yet; the text is set on the next frame.
  EXPECT_EQ(text.text(), "");
  frame();
  EXPECT_EQ(text.text(), "2.3.1");

  // A label set in the scene wins over the one on its own object.
  engine::SceneObject& other = engine::ui::createElement(world, "Other", canvas);
  auto& own = other.addComponent<engine::ui::Text>();
  auto& elsewhere = engine::ui::createElement(world, "Elsewhere", canvas).addComponent<engine::ui::Text>();
  // `tex` is set after the component is added but before the frame, early enough because the
  // target is used only then. The label on the same object stays empty.
  other.addComponent<SetVersionText>().tex = &elsewhere;
  frame();
  EXPECT_EQ(elsewhere.text(), "2.3.1");
  EXPECT_EQ(own.text(), "");
}

TEST_F(SetVersionTextTest, WithoutABuildConfigurationShowsTheDefaultVersion) {
  engine::SceneObject& label = engine::ui::createElement(world, "Version", canvas);
  auto& text = label.addComponent<engine::ui::Text>();
  // A visible old text proves that the default is written and that the label was not just left
  // alone.
  text.setText("v?");
  label.addComponent<SetVersionText>();
  // This object has no label to write to, and the frame must pass over it.
  engine::ui::createElement(world, "NoText", canvas).addComponent<SetVersionText>();
  frame();
  EXPECT_EQ(text.text(), "1.0.0");
}

TEST_F(UiWidgetsTest, SpinnerTurnsOneDegreeAFrame) {
  engine::SceneObject& spinner = engine::ui::createElement(world, "Spinner", canvas);
  // Starting at 10 shows that the turn is added to the current angle: five frames at one degree
  // each give 15, and x stays at 0.
  spinner.transform().setLocalEulerAngles({0, 0, 10});
  spinner.addComponent<UIrotate>();
  frame(5);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 15.0f, 1e-3f);
  EXPECT_NEAR(spinner.transform().localEulerAngles().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace core_testing
