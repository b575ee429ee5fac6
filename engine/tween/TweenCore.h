#pragma once
// The state of one tween or sequence and its timeline: where it is, which loop it is in, and
// what moving to a new time means (start, loop ends, completion and their callbacks). Handles
// (engine/tween/Tween.h) and the manager work on it; game code never sees it.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenManager;

enum class LoopMode {
  Restart,      // every loop plays start -> end
  Yoyo,         // odd loops play end -> start
  Incremental,  // every loop carries on from where the previous one ended
};

namespace detail {

class TweenCore;

// What a tween drives. The core owns time and callbacks; the body turns eased progress into
// values (a property, a shake, a path, the children of a sequence).
class TweenBody {
 public:
  virtual ~TweenBody() = default;
  // The first start (after the delay): read start values.
  virtual void capture(TweenCore& core) = 0;
  // Shows loop `loop` at eased progress `eased`, which is exactly 0 or 1 at the loop's ends.
  // `fire` is false while rewinding or playing backwards: nested callbacks stay quiet.
  virtual void apply(TweenCore& core, int loop, float eased, bool fire) = 0;
  // The timeline went from the end of loop `loop - 1` into loop `loop`.
  virtual void loopWrapped(TweenCore& /*core*/, int /*loop*/) {}
  // The tween was put back at its start (restart, rewind).
  virtual void rewound(TweenCore& /*core*/) {}
  // The tween was killed (a sequence kills its children).
  virtual void killed(TweenCore& /*core*/, bool /*quietly*/) {}
  // Sequences take their duration from their children, not from the options.
  virtual bool isSequence() const { return false; }
};

struct TweenCallbacks {
  std::function<void()> started, updated, loopDone, completed, killed;
};

class TweenCore {
 public:
  // --- identity, kept by the manager -----------------------------------------------------------
  TweenManager* manager = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;
  bool dead = true;
  TweenCore* parent = nullptr;  // the sequence that drives this one
  uint64_t holdFrame = 0;  // made/restarted/resumed in this frame: its time does not count yet

  // --- options ----------------------------------------------------------------------------------
  TweenTarget target;
  std::unique_ptr<TweenBody> body;
  double duration = 0.0;  // one loop
  double delay = 0.0;
  Ease ease = Ease::OutQuad;
  EaseCurve curve;  // replaces `ease` when set
  int loops = 1;    // -1: endless
  LoopMode loopMode = LoopMode::Restart;
  bool relative = false;
  bool from = false;
  bool unscaled = false;
  bool autoKill = true;
  TweenCallbacks callbacks;

  // --- state ------------------------------------------------------------------------------------
  double position = 0.0;  // seconds since the start of the delay
  int completedLoops = 0;
  bool started = false;   // start values captured; never cleared by restart
  bool playing = true;
  bool complete = false;
  uint64_t version = 0;   // bumped by restart/rewind/kill, so a callback's change stops the caller

  bool endless() const { return loops < 0; }
  double loopDuration() const;
  // delay + every loop; infinity when endless.
  double span() const;
  double elapsed() const;
  float progress() const;

  // Moves to `time` seconds from the start of the delay (clamped to the span) and shows it.
  // Forward moves start the tween, cross loop ends and complete it, firing callbacks when `fire`.
  // Backward moves (a sequence playing backwards) only show values.
  void goTo(double time, bool fire);
  // Back to the very start; shows the captured start values when the tween has started.
  void resetToStart();
  // Jumps to the end: the exact end value and the completion (endless: the end of this loop).
  void jumpToEnd();

  // Runs a callback; false when it killed, restarted or rewound this tween (the caller stops).
  bool fire(const std::function<void()>& callback, uint64_t sinceVersion);
  bool unchanged(uint64_t sinceVersion) const { return !dead && version == sinceVersion; }

 private:
  void goBackward(double time);
  void show(int loop, double fraction, bool fire);
  double endFraction(int loop) const;
  int loopAt(double local) const;
  // Linear progress (0..1) in `loop` at `local` seconds after the delay, yoyo turns applied.
  double fractionIn(int loop, double local) const;
};

}  // namespace detail
}  // namespace engine
