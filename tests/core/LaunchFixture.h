#pragma once
// Launches of the game over one data folder: each launch is a fresh World (the current
// GameContext) whose saved preferences are the real SQLite store in that folder, and whose
// wall clock reads `now`. relaunch() ends the World as the app does at quit and starts the next.
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "core/WallClock.h"
#include "engine/app/FrameLoop.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace core_testing {

class LaunchFixture : public ::testing::Test {
 protected:
  LaunchFixture() {
    EventCenter::Clear();
    launch();
  }
  ~LaunchFixture() override {
    end();
    EventCenter::Clear();
    Corvane::TableTool::TableHelper::Reset();
  }

  engine::World& world() { return *world_; }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(*world_); }
  engine::PreferenceStore& store() { return prefs().store(); }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop_->runFrame(engine::Time::kFixedStep);
  }

  void relaunch() {
    end();
    launch();
  }

  // What the next launch finds after a kill: the store file opened afresh while this World
  // still holds it open, so only what was already written is there.
  [[nodiscard]] engine::PreferenceStore storeAfterKill() const {
    return engine::PreferenceStore::open(dir.path() / core::SavedPrefs::kFileName);
  }

  // 2024-05-06 10:00 UTC unless a test moves it.
  core::DateTime now = core::DateTime(std::chrono::sys_days(std::chrono::year{2024} / 5 / 6)) + std::chrono::hours{10};
  testing_support::TempDir dir;

 private:
  void launch() {
    world_ = std::make_unique<engine::World>();
    world_->setDataDir(dir.path());
    context_.emplace(*world_);
    loop_ = std::make_unique<engine::FrameLoop>(*world_);
    world_->addService<core::WallClock>().set([this] { return now; });
  }
  void end() {
    loop_.reset();
    world_.reset();
    context_.reset();
  }

  std::unique_ptr<engine::World> world_;
  std::optional<core::GameContext::Scope> context_;
  std::unique_ptr<engine::FrameLoop> loop_;
};

}  // namespace core_testing
