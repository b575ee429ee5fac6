#pragma once
// A World with its frame loop, stepped at the fixed 1/60 s of tests and headless runs.
#include "engine/app/FrameLoop.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace testing_support {

class WorldFixture : public ::testing::Test {
 protected:
  engine::World world;
  engine::FrameLoop loop{world};

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop.runFrame(engine::Time::kFixedStep);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void runFor(double seconds) {
    const double end = world.time().unscaledTime() + seconds - 1e-9;
    while (world.time().unscaledTime() < end) frame();
  }
};

}  // namespace testing_support
