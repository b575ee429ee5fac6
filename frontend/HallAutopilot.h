#pragma once
// The autopilot's step in the hall: once the song list has settled it taps the play button of
// the topmost song row, through the same pointer input a player uses.
#include "engine/input/ScriptedInput.h"
#include "engine/platform/WindowEvent.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
}
class LittleItem;

class HallAutopilot : public engine::Behaviour {
 public:
  // Frames in the hall before the tap: the rows have slid in by then.
  static constexpr int kSettleFrames = 60;

  std::function<void(std::vector<engine::platform::WindowEvent>)> sink;

  // The topmost shown row of the hall's song list, or nullptr.
  [[nodiscard]] static LittleItem* TopRow(const engine::World& world);

 protected:
  void onUpdate() override;

 private:
  engine::input::ScriptedInput script_;
  int hallFrames_ = 0;
};
