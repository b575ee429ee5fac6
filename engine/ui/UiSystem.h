#pragma once
// The UI of one World: feeds the event system in the input stage and, in the render stage,
// places the canvases on the screen, runs dirty layouts and builds the draw batches.
//
//   input stage:   input.beginFrame(events); ui.processInput();
//   render stage:  ui.renderReusing(frame.ui);   (layout, mesh rebuilds, batches)
#include "engine/render/Frame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBatcher.h"

#include <vector>

namespace engine {
class World;
namespace input {
class Input;
}
}  // namespace engine

namespace engine::ui {

class Canvas;

class UiSystem {
 public:
  UiSystem(World& world, input::Input& input);

  [[nodiscard]] EventSystem& events() { return events_; }
  [[nodiscard]] input::Input& input() { return input_; }

  // Sends the current input to the UI; canvases take the input's window size first, so
  // hit tests see this frame's screen.
  void processInput();
  // Canvases placed for the input's window size and laid out where needed.
  void layout();
  void layout(const std::vector<Canvas*>& canvases);
  // layout(), then this frame's batches appended to `out`.
  UiBatchStats render(std::vector<render::UiBatch>& out);
  // layout(), then `out` made this frame's batches in the storage of those it holds (see
  // UiBatcher::buildReusing): the frame's own list, kept from frame to frame.
  UiBatchStats renderReusing(std::vector<render::UiBatch>& out);
  [[nodiscard]] const UiBatcher& batcher() const { return batcher_; }

 private:
  World& world_;
  input::Input& input_;
  EventSystem events_;
  UiBatcher batcher_;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
