// The frame-rate meter: one rate a second of game time on the bus, rounded to a tenth, and
// nothing while the game is frozen.
#include "core/EventCenter.h"
#include "core/ShowFPS.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Rates : engine::Behaviour {
  std::vector<float> seen;
  void on(const EventPayload& p) {
    if (const float* f = p.get<float>()) seen.push_back(*f);
  }
};

class ShowFPSTest : public core_testing::CoreFixture {
 protected:
  ShowFPSTest() {
    rates = &world().createObject("rates").addComponent<Rates>();
    EventCenter::AddListener(EventEnum::FpsCalculate, {rates, &Rates::on});
    meter = ShowFPS::Instance();
  }
  Rates* rates = nullptr;
  ShowFPS* meter = nullptr;
};

TEST_F(ShowFPSTest, SendsTheRateOfEachSecondRoundedToATenth) {
  ASSERT_NE(meter, nullptr);
  // Uneven frames: 45 frames over 1.05 s is 42.857... frames a second.
  for (int i = 0; i < 44; ++i) meter->GetFPS(1.0f / 44);
  EXPECT_TRUE(rates->seen.empty());
  meter->GetFPS(0.05f);
  ASSERT_EQ(rates->seen.size(), 1u);
  EXPECT_FLOAT_EQ(rates->seen[0], 42.9f);
  EXPECT_EQ(meter->frameCount, 0);
  EXPECT_FLOAT_EQ(meter->passedTime, 0);
}

TEST_F(ShowFPSTest, TheFrameLoopDrivesItAndAFrozenGameSendsNothing) {
  runFor(2.1);
  ASSERT_EQ(rates->seen.size(), 2u);
  EXPECT_NEAR(rates->seen[0], 60, 1);
  world().time().setTimeScale(0);
  runFor(2);
  EXPECT_EQ(rates->seen.size(), 2u);
}

}  // namespace
