#pragma once
// One launch of the game's core over a temp data folder (real saved preferences), with scripted
// input on a 540×960 screen and, once a test opens it, the immediate-mode overlay drawn each
// frame with the first finger as its pointer, as the application does; physics steps each frame.
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "engine/app/FrameLoop.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/overlay/ImGuiOverlay.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devtools_testing {

class DevtoolsFixture : public ::testing::Test {
 protected:
  DevtoolsFixture() {
    EventCenter::Clear();
    world_->setDataDir(dir.path());
    engine::RenderSystem::of(*world_).renderer().setScreenSize({540, 960});
    input.setWindowSize({540, 960});
    loop_->stages().input = [this] {
      std::vector<engine::platform::WindowEvent> events = script.next();
      if (!together.empty()) {
        events.insert(events.end(), together.front().begin(), together.front().end());
        together.pop_front();
      }
      input.beginFrame(events);
    };
    loop_->stages().physics = [this] { engine::PhysicsSystem::of(*world_).step(); };
    loop_->stages().render = [this] { drawOverlay(); };
  }
  ~DevtoolsFixture() override {
    loop_.reset();
    world_.reset();
    context_.reset();
    EventCenter::Clear();
  }

  engine::World& world() { return *world_; }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(*world_); }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop_->runFrame(engine::Time::kFixedStep);
  }
  // Keys all down in the next frame and all up in the one after.
  void keysPressedTogether(const std::vector<std::string>& names) {
    together.resize(std::max<size_t>(together.size(), 2));
    for (const std::string& name : names) {
      engine::platform::WindowEvent event;
      event.key = name;
      event.type = engine::platform::WindowEventType::KeyDown;
      together[0].push_back(event);
      event.type = engine::platform::WindowEventType::KeyUp;
      together[1].push_back(event);
    }
  }
  void useOverlay() { overlay.emplace(engine::ImGuiOverlay::Options{}); }
  // A tap at overlay pixels (top-left origin, y down), then a frame for the release to land.
  void tapOverlay(glm::vec2 at) {
    script.tap({at.x, 960.0f - at.y});
    frame(3);
  }

  testing_support::TempDir dir;
  engine::input::ScriptedInput script{{540, 960}};
  std::optional<engine::ImGuiOverlay> overlay;
  std::deque<std::vector<engine::platform::WindowEvent>> together;  // added to the coming frames' events

 private:
  void drawOverlay() {
    if (!overlay) return;
    engine::OverlayPointer pointer;
    if (input.touchCount() > 0) {
      const engine::input::Touch& touch = input.touch(0);
      pointer.position = {touch.position.x, 960.0f - touch.position.y};
      pointer.down = touch.phase != engine::input::TouchPhase::Ended && touch.phase != engine::input::TouchPhase::Cancelled;
    }
    overlay->beginFrame({540, 960}, 1.0f / 60.0f, pointer);
    world_->sendGui();
    (void)overlay->endFrame();
  }

  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
  std::optional<core::GameContext::Scope> context_{std::in_place, *world_};

 public:
  engine::input::Input& input = world_->addService<engine::input::Input>();

 private:
  std::unique_ptr<engine::FrameLoop> loop_ = std::make_unique<engine::FrameLoop>(*world_);
};

}  // namespace devtools_testing
