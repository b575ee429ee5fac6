#pragma once
// The frame, in the one order every part of the game relies on:
//
//   1. input and window events       platform events or scripted input become this frame's input
//   2. main-thread queue             completions posted by other threads (loads, HTTP, host messages)
//   3. starts                        onStart of every behaviour enabled since the last frame
//   4. physics                       trigger and collision events
//   5. per-frame                     onUpdate
//   6. routines                      resumed routines (engine/routine/Routine.h)
//   7. timed invocations             (engine/routine/InvocationScheduler.h)
//   8. late-frame                    onLateUpdate
//   9. tweens
//  10. UI layout and render          then the immediate-mode overlays (onGui), then audio
//  11. end of frame                  end-of-frame routines, destroys, a pending scene load
//
// A headless run may also run the main-thread queue between frames, without a frame, while a
// scene waits on wall-clock work (engine/core/WallClockWaits.h).
//
// Starts come before physics so that a behaviour made in the previous frame hears its first
// trigger after onStart; destroys come last so that nothing in the frame meets a freed object.
#include "engine/scene/World.h"

#include <functional>

namespace engine {

class FrameLoop {
 public:
  // Stages that belong to layers above the object model; each is optional.
  struct Stages {
    std::function<void()> input;
    std::function<void()> physics;
    std::function<void()> render;
    std::function<void()> audio;
  };

  explicit FrameLoop(World& world) : world_(world) {}
  FrameLoop(World& world, Stages stages) : world_(world), stages_(std::move(stages)) {}

  Stages& stages() { return stages_; }

  // Runs one frame that lasted `realDelta` seconds.
  void runFrame(double realDelta);

 private:
  World& world_;
  Stages stages_;
};

}  // namespace engine
