// The debug panel's switches, the screen-shake test button and the looping scale shake.
#include "core/util/FpsTool.h"
#include "devtools/DoAnimTest.h"
#include "devtools/Fpscontrol.h"
#include "devtools/SVtest.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/PostDataSet.h"
#include "gameplay/ScreeVibration.h"
#include "tests/devtools/DevtoolsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace devtools_testing {
namespace {

using Vantor::QualityLevel;

class DebugPanelTest : public DevtoolsFixture {
 protected:
  // A panel over a camera with post-processing, a scenery object, a UI object and blocks.
  Fpscontrol& panel(QualityLevel startLevel = QualityLevel::Low) {
    // Set before the panel is activated, because its quality label takes the starting text from
    // this shared tool.
    Vantor::FpsTool::Instance()->nowlevel = startLevel;
    engine::SceneObject& camera = world().createObject("camera");
    post = &camera.addComponent<MobilePostProcessing>();
    holder = &camera.addComponent<PostDataSet>();
    holder->mobilePost = *post;
    // The bloom strength that the full setting has to bring back; a value other than 0 keeps it
    // apart from the low setting.
    holder->bloomdi = 0.7f;
    engine::SceneObject& object = world().createObject("panel");
    // Stays inactive until the labels and targets below are assigned, so the panel does not start
    // with empty references.
    object.setActive(false);
    qualityText = &world().createObject("qualityt", &object).addComponent<engine::ui::Text>();
    postText = &world().createObject("postt", &object).addComponent<engine::ui::Text>();
    auto& made = object.addComponent<Fpscontrol>();
    made.qualityt = *qualityText;
    made.postt = *postText;
    made.mobil = *post;
    made.Map2 = world().createObject("Map2");
    made.blocks = world().createObject("blocks");
    made.uis = {world().createObject("ui1"), world().createObject("ui2")};
    object.setActive(true);
    return made;
  }
  // These point into the panel made last. A further call to panel() adds new objects to the same
  // world and moves the pointers on to them.
  MobilePostProcessing* post = nullptr;
  PostDataSet* holder = nullptr;
  engine::ui::Text* qualityText = nullptr;
  engine::ui::Text* postText = nullptr;
};

TEST_F(DebugPanelTest, TheQualityLabelStartsAtTheToolsLevelAndWrapsAfterBest) {
  const struct {
    QualityLevel start;
    const char* shown;
    const char* afterOne;
  } cases[] = {
      {QualityLevel::Low, "level Low", "level Mid"},
      {QualityLevel::Mid, "level Mid", "level High"},
      {QualityLevel::High, "level High", "level Best"},
      {QualityLevel::Best, "level Best", "level Low"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Fpscontrol& made = panel(c.start);
    EXPECT_EQ(qualityText->text(), c.shown);
    // One press moves one level up, and from Best back to Low.
    made.OnQua();
    EXPECT_EQ(qualityText->text(), c.afterOne);
  }
  // The last row started the tool at Best and its press moved the label to Low, so an unchanged
  // Best shows that the press did not write back.
  EXPECT_EQ(Vantor::FpsTool::Instance()->nowlevel, QualityLevel::Best) << "only the label changes";
}

TEST_F(DebugPanelTest, PostCyclesLowFullAndOff) {
  Fpscontrol& made = panel();
  // The rows are successive presses on one panel, so their order matters. Low turns bloom and
  // filtering off and full restores both. Off only disables the component, which is why the third
  // row still has the values of the second.
  const struct {
    const char* shown;
    bool enabled;
    float bloom;
    bool filtering;
  } presses[] = {{"post 1", true, 0.0f, false}, {"post 2", true, 0.7f, true}, {"post 0", false, 0.7f, true},
                 {"post 1", true, 0.0f, false}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.shown);
    made.OnPost();
    EXPECT_EQ(postText->text(), p.shown);
    EXPECT_EQ(post->enabled(), p.enabled);
    EXPECT_FLOAT_EQ(post->BloomDiffuse, p.bloom);
    EXPECT_EQ(post->ImageFiltering, p.filtering);
  }
}

TEST_F(DebugPanelTest, TheSwitchesHideAndShowTheirObjectsAndCloseTogglesThePanel) {
  Fpscontrol& made = panel();
  made.OnMap();
  made.OnUI();
  made.OnBlockS();
  EXPECT_FALSE(made.Map2->activeSelf());
  EXPECT_FALSE(made.uis[0]->activeSelf());
  EXPECT_FALSE(made.uis[1]->activeSelf());
  EXPECT_FALSE(made.blocks->activeSelf());
  // A second press has to undo the first, so each switch flips the present state instead of just
  // hiding.
  made.OnMap();
  made.OnUI();
  made.OnBlockS();
  EXPECT_TRUE(made.Map2->activeSelf());
  EXPECT_TRUE(made.uis[1]->activeSelf());
  EXPECT_TRUE(made.blocks->activeSelf());
  made.Close();
  EXPECT_FALSE(made.object().activeSelf());
  // Called directly on the component, which is how the hidden panel can be brought back although
  // its object is inactive.
  made.Close();
  EXPECT_TRUE(made.object().activeSelf());
}

TEST_F(DebugPanelTest, TheShakeButtonCopiesItsSettingsAndStartsTheShakeOver) {
  engine::SceneObject& camera = world().createObject("camera");
  auto& shake = camera.addComponent<ScreeVibration>();
  // Disabled first, so that finding it enabled at the end can only come from the button.
  shake.setEnabled(false);
  auto& test = world().createObject("button").addComponent<SVtest>();
  test.sv = shake;
  test.JIAODU = {0.2f, 0.1f, 0};
  test.ZHOUQI = 0.3f;
  test.CISHU = 4;
  test.BtnCB();
  EXPECT_EQ(shake.AngleShake(), glm::vec3(0.2f, 0.1f, 0));
  EXPECT_FLOAT_EQ(shake.cycleTime, 0.3f);
  EXPECT_FLOAT_EQ(shake.fCycleCount, 4.0f);
  // The button's callback takes three values from its own fields; these three flags are not among
  // them and must hold after the press all the same.
  EXPECT_TRUE(shake.fixShake);
  EXPECT_TRUE(shake.bothDir);
  EXPECT_FALSE(shake.autoDisable);
  EXPECT_TRUE(shake.enabled()) << "a restart enables the shake";
}

TEST_F(DebugPanelTest, TheScaleShakeKeepsGoingPastItsFirstSecond) {
  engine::SceneObject& cube = world().createObject("cube");
  cube.addComponent<DoAnimTest>();
  bool movedLate = false;
  // At 60 steps a second this is 2.5 seconds, well after a shake of one second would have ended
  // and left the cube at rest.
  frame(150);
  for (int i = 0; i < 30; ++i) {
    frame();
    // The scale may pass through exactly 1 while shaking, so one differing frame out of the next
    // half second is enough.
    movedLate = movedLate || cube.transform().localScale() != glm::vec3(1.0f);
  }
  EXPECT_TRUE(movedLate) << "endless loops";
}

}  // namespace
}  // namespace devtools_testing
