#pragma once
// A World that is the current GameContext until it has been torn down, stepped at the fixed
// 1/60 s; the event bus starts and ends empty.
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "engine/app/FrameLoop.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace core_testing {

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() { EventCenter::Clear(); }
  ~CoreFixture() override {
    quit();
    EventCenter::Clear();
  }

  engine::World& world() { return *world_; }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop_->runFrame(engine::Time::kFixedStep);
  }

  // Runs frames until `seconds` of unscaled time have passed.
  void runFor(double seconds) {
    const double end = world_->time().unscaledTime() + seconds - 1e-9;
    while (world_->time().unscaledTime() < end) frame();
  }

  // Tears the World down as the application does at quit, with the context still naming it
  // while it goes; afterwards no World is current.
  void quit() {
    loop_.reset();
    world_.reset();
    context_.reset();
  }

 private:
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
  std::optional<core::GameContext::Scope> context_{std::in_place, *world_};
  std::unique_ptr<engine::FrameLoop> loop_ = std::make_unique<engine::FrameLoop>(*world_);
};

}  // namespace core_testing
