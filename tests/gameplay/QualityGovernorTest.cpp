// The frame-rate governor: the average of the first three samples decides the very-low switch,
// a later slow average waits for the quarter report, the saved flag starts the next run low;
// and the frame-rate buckets with their lower bounds.
#include "gameplay/FpsManager.h"
#include "gameplay/MyDotDataStr.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using gameplay_testing::RunFixture;

// Stands in for whatever listens for the low-quality switch. The count shows that the call comes
// once and not again.
struct LowListener : engine::Behaviour {
  int calls = 0;
  void Low() { ++calls; }
};

class QualityGovernorTest : public RunFixture {
 protected:
  // The order of the two children matters, because effectsLow reads them by index: blockEff is 0,
  // imgEff is 1. The saved flag is cleared so that a governor made by a test starts at full
  // quality.
  QualityGovernorTest() {
    engine::SceneObject& effects = world().createObject("skilleff", &hub->object());
    world().createObject("blockEff", &effects);
    world().createObject("imgEff", &effects);
    hub->skilleff = effects;
    listener = &world().createObject("listener").addComponent<LowListener>();
    config->blockEffLow.add({listener, &LowListener::Low});
    config->LowFpsUser(false);
  }

  // The frame lets the governor start, which is when a saved flag takes effect. Samples should be
  // sent only after it.
  FpsManager& makeGovernor() {
    governor = &world().createObject("FpsManager").addComponent<FpsManager>();
    frame();
    return *governor;
  }
  void send(float fps) { EventCenter::Dispatch(EventEnum::FpsCalculate, fps); }
  [[nodiscard]] bool switchedLow() const { return config->LowFpsUser(); }
  // Low quality leaves the block effect on and turns the image effect off.
  [[nodiscard]] bool effectsLow() const {
    const engine::SceneObject* effects = hub->skilleff.get();
    return effects->child(0)->activeSelf() && !effects->child(1)->activeSelf();
  }

  LowListener* listener = nullptr;
  FpsManager* governor = nullptr;
};

TEST_F(QualityGovernorTest, TheThirdSampleDecidesByTheRoundedAverage) {
  struct Case {
    std::vector<float> samples;
    float average;
    bool low;
  };
  // The limit is 20, and it is compared after rounding to one decimal: 59 / 3 = 19.67 becomes 19.7
  // and switches, 59.9 / 3 = 19.97 becomes 20.0 and does not. In the last row the average is 30 at
  // the third sample and falls to 105 / 6 = 17.5 only later.
  const Case cases[] = {
      {{18, 20, 21}, 19.7f, true},          // 19.666 rounds to 19.7
      {{20, 20, 19.9f}, 20.0f, false},      // 19.966 rounds to 20.0
      {{10, 10}, 10.0f, false},             // two slow seconds are not enough
      {{30, 30, 30, 5, 5, 5}, 17.5f, false} // slow only after the third: waits for the report
  };
  for (const Case& c : cases) {
    // An earlier row may have saved the flag, and the next governor would then start low without a
    // single sample.
    config->LowFpsUser(false);
    listener->calls = 0;
    FpsManager& fps = makeGovernor();
    for (float f : c.samples) send(f);
    EXPECT_FLOAT_EQ(fps.jun, c.average) << c.samples.size() << " samples";
    EXPECT_EQ(fps.Count, static_cast<int>(c.samples.size()));
    EXPECT_EQ(switchedLow(), c.low) << c.average;
    EXPECT_EQ(listener->calls, c.low ? 1 : 0) << c.average;
    // `setlow` is true as long as the switch is still to be had, so it reads as the opposite of
    // having switched.
    EXPECT_EQ(fps.setlow, !c.low);
    // Removed before the next row, so that its samples reach one governor only.
    fps.object().destroy();
    frame();
  }
}

TEST_F(QualityGovernorTest, ALateSlowAverageSwitchesAtTheQuarterReportOnce) {
  FpsManager& fps = makeGovernor();
  for (float f : {30.0f, 30.0f, 30.0f, 5.0f, 5.0f, 5.0f}) send(f);
  // The sixth sample has already brought the average down to 17.5. Until the report asks, that
  // changes nothing.
  ASSERT_FALSE(switchedLow());
  fps.DotFps();
  EXPECT_TRUE(switchedLow());
  EXPECT_TRUE(effectsLow());
  EXPECT_EQ(listener->calls, 1);
  EXPECT_FALSE(fps.setlow);
  fps.DotFps();  // at most once per run
  EXPECT_EQ(listener->calls, 1);
}

TEST_F(QualityGovernorTest, AReportBeforeAnySampleSeesTheTopAverageAndKeepsQuality) {
  FpsManager& fps = makeGovernor();
  fps.DotFps();
  // The average starts at 10000, so a report with no samples lands in the top bucket and never
  // looks slow.
  EXPECT_FLOAT_EQ(fps.jun, 10000);
  EXPECT_EQ(MyDotDataStr::BucketText(fps.jun), MyDotDataStr::FpsMoreThan60);
  EXPECT_FALSE(switchedLow());
  EXPECT_TRUE(fps.setlow);
  EXPECT_EQ(listener->calls, 0);
}

TEST_F(QualityGovernorTest, TheSavedFlagStartsTheNextRunLowAtOnce) {
  FpsManager& first = makeGovernor();
  for (float f : {12.0f, 12.0f, 12.0f}) send(f);
  ASSERT_TRUE(switchedLow());
  first.object().destroy();
  frame();
  listener->calls = 0;
  // Turned back on by hand, so that effectsLow can hold again only if the new governor switches
  // the effects itself.
  hub->skilleff->child(1)->setActive(true);

  FpsManager& next = makeGovernor();  // the next run: low from its first frame, no sample needed
  EXPECT_EQ(FpsManager::Instance(), &next);
  EXPECT_FALSE(next.setlow);
  EXPECT_EQ(next.Count, 0);
  EXPECT_TRUE(effectsLow());
  EXPECT_EQ(listener->calls, 1);
  // Three slow samples would normally decide the switch. With it already used at the start, the
  // listener is not called again.
  for (float f : {5.0f, 5.0f, 5.0f}) send(f);
  EXPECT_EQ(listener->calls, 1);
}

TEST_F(QualityGovernorTest, ASampleThatIsNoNumberIsIgnored) {
  FpsManager& fps = makeGovernor();
  // The event can carry any type. A text must leave both the count and the average alone, so the
  // 40 that follows is still the first sample.
  EventCenter::Dispatch(EventEnum::FpsCalculate, std::string("fast"));
  send(40);
  EXPECT_EQ(fps.Count, 1);
  EXPECT_FLOAT_EQ(fps.jun, 40);
}

TEST(FpsBuckets, EachBucketIncludesItsLowerBound) {
  using Vantor::EnumUserData;
  struct Case {
    float fps;
    std::string_view text;
    EnumUserData name;
  };
  // Each bound is tested together with a value just below it, such as 60 and 59.9. A negative rate
  // has no text, while its name falls back to fps_10_20.
  const Case cases[] = {
      {10000, "大于60帧", EnumUserData::More_than60}, {60, "大于60帧", EnumUserData::More_than60},
      {59.9f, "50~60帧", EnumUserData::fps_50_60},    {50, "50~60帧", EnumUserData::fps_50_60},
      {40, "40~50帧", EnumUserData::fps_40_50},       {30, "30~40帧", EnumUserData::fps_30_40},
      {20, "20~30帧", EnumUserData::fps_20_30},       {19.9f, "10~20帧", EnumUserData::fps_10_20},
      {10, "10~20帧", EnumUserData::fps_10_20},       {9.9f, "小于10帧", EnumUserData::less_than10},
      {0, "小于10帧", EnumUserData::less_than10},     {-1, "", EnumUserData::fps_10_20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MyDotDataStr::BucketText(c.fps), c.text) << c.fps;
    EXPECT_EQ(MyDotDataStr::BucketName(c.fps), c.name) << c.fps;
  }
}

}  // namespace
