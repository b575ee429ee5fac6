/*
 * Checks the sampling of a curved path between two points, and the choice of a frame-rate tier
 * from a device's figures. Both helpers are reached through Instance(), so the tests use the
 * fixture's world, except for the tier table, which calls a static function with plain numbers.
 * Expected points and tiers are worked out by hand and compared directly.
 */
#include "core/util/GetPointPath.h"

#include "core/util/FpsTool.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::DeviceSpecs;
using Vantor::FpsLevel;

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class GetPointPathTest : public CoreFixture {};

TEST_F(GetPointPathTest, TenPointsAfterTheStartEndingOnTheEnd) {
  Vantor::GetPointPath* path = Vantor::GetPointPath::Instance();
  ASSERT_NE(path, nullptr);
  // A quadratic curve sampled at t = 0.1 to 1.0; the start itself is left out. At t = 0.1, x is
  // 2·0.9·0.1·1 + 0.01·2 = 0.2 and y is 2·0.9·0.1·1 = 0.18.
  const auto points = path->GetBeizerList({0, 0, 0}, {1, 1, 0}, {2, 0, 0});
  ASSERT_EQ(points.size(), 10u);
  expectNear(points[0], {0.2f, 0.18f, 0});
  expectNear(points[4], {1.0f, 0.5f, 0});
  expectNear(points[9], {2.0f, 0, 0});
  expectNear(Vantor::GetPointPath::CalculateCubicBezierPoint(0.0f, {5, 5, 5}, {0, 0, 0}, {1, 1, 1}), {5, 5, 5});

  path->segmentNum = 4;
  EXPECT_EQ(path->GetBeizerList({0, 0, 0}, {0, 4, 0}, {0, 0, 8}).size(), 4u);
  EXPECT_TRUE(path->paths.empty());
}

TEST(FpsToolTier, MemoryClockAndRefreshRateChooseTheTier) {
  struct Case {
    DeviceSpecs device;
    FpsLevel tier;
  };
  // The weakest figure decides: 8000 MB and 2800 MHz still give Mid at 60 Hz, and 120 Hz does not
  // lift 3000 MB above Low. The 115 and 114 Hz rows sit on either side of the Best limit.
  const Case cases[] = {
      {{8000, 2800, 120}, FpsLevel::Best}, {{8000, 2800, 90}, FpsLevel::High}, {{8000, 2800, 60}, FpsLevel::Mid},
      {{6000, 2500, 115}, FpsLevel::Best}, {{6000, 2500, 114}, FpsLevel::High}, {{5000, 2200, 85}, FpsLevel::High},
      {{4000, 2100, 120}, FpsLevel::Mid},  {{3500, 2000, 60}, FpsLevel::Mid},   {{3000, 2800, 120}, FpsLevel::Low},
      {{8000, 1900, 120}, FpsLevel::Low},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vantor::FpsTool::TierOf(c.device), c.tier)
        << c.device.memoryMB << " MB, " << c.device.processorMHz << " MHz, " << c.device.refreshRateHz << " Hz";
  }
}

class FpsToolTest : public CoreFixture {};

TEST_F(FpsToolTest, InitTargetsSixtyFramesAndTheTierKeepsTheRate) {
  world().time().setTargetFrameRate(30);
  Vantor::FpsTool* tool = Vantor::FpsTool::Instance();
  tool->Init();
  EXPECT_EQ(world().time().targetFrameRate(), 60);
  EXPECT_EQ(tool->GetFpsLevel({8000, 2800, 90}), FpsLevel::High);
  // Choosing a tier records the refresh rate it was given but leaves nowlevel alone.
  EXPECT_EQ(tool->rate, 90);
  EXPECT_EQ(tool->nowlevel, Vantor::QualityLevel::Low);

  const DeviceSpecs here = DeviceSpecs::Read();
  EXPECT_GT(here.memoryMB, 0);
  EXPECT_GT(here.refreshRateHz, 0);
  (void)tool->GetFpsLevel();
  EXPECT_EQ(tool->rate, here.refreshRateHz);
}

}  // namespace
}  // namespace core_testing
