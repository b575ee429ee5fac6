#pragma once
// The autopilot's step on the result screen: while more runs are wanted, it closes a rating page
// or an unlock celebration that covers the page, turns three cards of an open award panel and
// confirms it, waits for the Next button to take input and taps its middle through the same
// pointer input a player uses, once per visit of "GameResult".
#include "engine/input/ScriptedInput.h"
#include "engine/platform/WindowEvent.h"
#include "engine/scene/Behaviour.h"

#include <functional>

#include <vector>

namespace engine::ui {
class Button;
}

class AwardPanel;

class ResultAutopilot : public engine::Behaviour {
 public:
  // Frames on the result screen before the tap (the slide-in is over by then).
  static constexpr int kSettleFrames = 30;

  // Where the events go (Application::injectEvents).
  std::function<void(std::vector<engine::platform::WindowEvent>)> sink;
  // Whether another run follows this result.
  std::function<bool()> moreRuns;

 protected:
  void onUpdate() override;

 private:
  void tap(engine::ui::Button& button, const char* what);
  void pickAward(AwardPanel& award);

  engine::input::ScriptedInput script_;
  int frames_ = 0;
  bool tapped_ = false;
};
