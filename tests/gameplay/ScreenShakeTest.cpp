// The camera's angular shake: whole cycles rounded ties-to-even, linear decay, the half sine,
// the start pose coming back, a restart during a shake, and a hit starting it.
#include "gameplay/ScreeVibration.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace {

TEST(ScreenShakeCycles, RoundToTheNearestWholeCountTiesToEven) {
  struct Case {
    float requested;
    int cycles;
  };
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.5f, 2}, {1, 1}, {1.4f, 1}, {2.6f, 3}};
  for (const Case& c : cases) EXPECT_EQ(ScreeVibration::RoundCycles(c.requested), c.cycles) << c.requested;
}

class ScreenShakeTest : public core_testing::CoreFixture {
 protected:
  ScreenShakeTest() {
    engine::SceneObject& obj = world().createObject("Main Camera");
    obj.transform().setLocalPosition(kStartPosition);
    obj.transform().setLocalEulerAngles(kStartAngles);
    shake = &obj.addComponent<ScreeVibration>();
    shake->setEnabled(false);
    shake->angleShake = {2, 1, 0};
    frame();
  }
  engine::Transform& t() { return shake->object().transform(); }
  // The x angle relative to the start, read back into -180..180.
  float pitch() {
    float x = t().localEulerAngles().x - kStartAngles.x;
    if (x > 180) x -= 360;
    return x;
  }
  // Frames until the shake is over, with the pitches seen on the way.
  std::vector<float> runOut(int limit = 600) {
    std::vector<float> seen;
    for (int i = 0; i < limit && shake->enabled(); ++i) {
      frame();
      seen.push_back(pitch());
    }
    return seen;
  }
  void expectStartPose() {
    EXPECT_LT(glm::length(t().localPosition() - kStartPosition), 1e-4f);
    EXPECT_NEAR(pitch(), 0, 1e-3f);
    EXPECT_NEAR(t().localEulerAngles().y, kStartAngles.y, 1e-3f);
  }

  static constexpr glm::vec3 kStartPosition{1, 8.87f, -5.83f};
  static constexpr glm::vec3 kStartAngles{8, 0, 0};
  ScreeVibration* shake = nullptr;
};

TEST_F(ScreenShakeTest, RunsTheRoundedCyclesThenRestoresThePoseAndDisables) {
  struct Case {
    float requested;
    int cycles;
  };
  for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}}) {
    shake->fCycleCount = c.requested;
    shake->Restart();
    EXPECT_EQ(shake->cycleCount, c.cycles);
    const std::vector<float> seen = runOut();
    EXPECT_FALSE(shake->enabled());
    // 1/60 s frames, 0.1 s cycles: six frames a cycle.
    EXPECT_NEAR(static_cast<double>(seen.size()), 6.0 * c.cycles, 1.0) << c.requested;
    expectStartPose();
  }
}

TEST_F(ScreenShakeTest, FullSineSwingsBothWaysHalfSineOnlyOneAndTheSwingDecays) {
  shake->fCycleCount = 3;
  shake->Restart();
  std::vector<float> both = runOut();
  EXPECT_LT(*std::min_element(both.begin(), both.end()), -0.5f);
  EXPECT_GT(*std::max_element(both.begin(), both.end()), 0.5f);
  // The last cycle swings a third of the first.
  const float first = *std::max_element(both.begin(), both.begin() + 6);
  const float last = *std::max_element(both.end() - 7, both.end());
  EXPECT_LT(last, first * 0.5f);

  shake->bothDir = false;
  shake->Restart();
  std::vector<float> half = runOut();
  EXPECT_GE(*std::min_element(half.begin(), half.end()), -1e-3f);
  EXPECT_GT(*std::max_element(half.begin(), half.end()), 0.5f);
  expectStartPose();
}

TEST_F(ScreenShakeTest, FixShakeKeepsTheAmplitude) {
  shake->fixShake = true;
  shake->fCycleCount = 3;
  shake->Restart();
  const std::vector<float> seen = runOut();
  const float first = *std::max_element(seen.begin(), seen.begin() + 6);
  const float last = *std::max_element(seen.end() - 7, seen.end());
  EXPECT_NEAR(last, first, 0.2f);
}

TEST_F(ScreenShakeTest, ARestartDuringAShakeStartsOverFromTheFirstStartPose) {
  shake->fCycleCount = 2;
  shake->Restart();
  frame(8);  // inside the second cycle, tilted
  ASSERT_EQ(shake->curCycle, 1);
  ASSERT_GT(std::abs(pitch()), 0.1f);
  shake->Restart();
  EXPECT_EQ(shake->curCycle, 0);
  EXPECT_FLOAT_EQ(shake->currentTime, 0);
  EXPECT_EQ(shake->curAngleShake, shake->angleShake);
  expectStartPose();  // back at the pose the first shake started from, not the tilted one
  const std::vector<float> seen = runOut();
  EXPECT_NEAR(static_cast<double>(seen.size()), 12.0, 1.0);  // two full cycles again
  expectStartPose();
}

TEST_F(ScreenShakeTest, AHitShakesOneCycleOfItsStrength) {
  shake->fCycleCount = 4;
  shake->Shake({0.03f, 0.03f, 0});
  EXPECT_TRUE(shake->enabled());
  EXPECT_EQ(shake->cycleCount, 1);
  EXPECT_EQ(shake->AngleShake(), glm::vec3(0.03f, 0.03f, 0));
  EXPECT_NEAR(static_cast<double>(runOut().size()), 6.0, 1.0);
}

TEST_F(ScreenShakeTest, NoAmplitudeLeavesTheTransformAlone) {
  shake->angleShake = {0, 0, 0};
  shake->Restart();
  frame(3);
  expectStartPose();
  EXPECT_TRUE(shake->enabled());  // the cycles still run out
  runOut();
  EXPECT_FALSE(shake->enabled());
}

}  // namespace
