#pragma once
// Handles to tweens and sequences made by engine/tween/TweenManager.h.
//
// A handle is weak: once its tween is killed (by kill(), by finishing with auto-kill on, or by
// the destruction of its target), every call on it does nothing and every query reads as a
// killed tween. Copies refer to the same tween. Options are set fluently:
//
//   tweens.to(hud, getScale, setScale, 1.7f, 0.5f).ease(Ease::OutBack).autoKill(false).pause();
//
// Time. A tween runs in the tween phase of the frame (engine/app/FrameLoop.h) on game time, or
// on unscaled time when asked; main thread only. Time counts from the frame after the one in
// which the tween was made, restarted or resumed: a tween made during a frame only starts (see
// whenStarted) in that frame's tween phase, so "0.2 s later" lands 12 frames later at 60 fps,
// as timed invocations do.
// Tweens made or killed inside a tween callback are made for the next frame / skipped at once.
//
// Values. The start value is read when the tween first starts, after its delay, not when it is
// made. A finished tween shows its exact end value: the end (restart loops), the start (yoyo
// with an even loop count) or start + loops x (end - start) (incremental).
//
// When each callback fires (all on the main thread, in the tween phase unless a handle call
// causes them):
//   whenStarted    once in the tween's life, in the update in which its delay is over, right
//                  after the start values are read and before the first setter call; restart()
//                  and rewind() do not fire it again.
//   whenUpdated    in every update that moves the tween (after the setter call), including the
//                  one that starts it and the one that completes it; not while paused, and not
//                  for a scaled tween at time scale 0.
//   whenLoopDone   at the end of each loop (after the setter shows that loop's end), the last
//                  loop included; before whenCompleted.
//   whenCompleted  in the update in which the tween reaches its end, after the final setter
//                  call, whenUpdated and whenLoopDone; also from kill(true). Endless tweens only
//                  complete through kill(true), at the end of the loop they are in.
//   whenKilled     when the tween is killed: kill(), kill(true) after whenCompleted, or the
//                  auto-kill right after whenCompleted. Never when its target is destroyed: then
//                  nothing of the tween runs again, not even this.
// Several loop ends crossed in one frame each fire whenLoopDone in order. A callback may kill,
// restart or rewind its own tween; the rest of that update is then skipped.
//
// Sequences. Children are placed on the sequence's timeline (append, join, insert, prepend) and
// are driven by the sequence only: their own play/pause/kill calls are ignored (logged). A child
// starts when the timeline reaches it; its callbacks fire when the timeline moves forward through
// it, never while a yoyo sequence plays backwards. A callback item fires when the timeline moves
// forward past its time (an item at time 0 fires when each forward loop begins). Killing a
// sequence kills its children (their whenKilled fire after the sequence's). A sequence's ease
// (linear unless set) bends the whole timeline; incremental loops play as restart loops.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class TweenManager;

class TweenHandle {
 public:
  TweenHandle() = default;

  // Not killed (a finished tween kept with autoKill(false) is still active).
  bool isActive() const;
  bool isPlaying() const;
  bool isComplete() const;
  // Seconds played after the delay, over all loops.
  float elapsed() const;
  // 0..1 over all loops (endless: over the current loop).
  float progress() const;
  int completedLoops() const;

  // Kills the tween. With `complete`, first jumps to the exact end value and fires whenCompleted
  // (whenStarted too if it had not started).
  void kill(bool complete = false);

 protected:
  TweenHandle(TweenManager& manager, uint32_t index, uint32_t generation);

  detail::TweenCore* core() const;
  // The tween if it is alive and not inside a sequence; `what` names the call in the log line.
  detail::TweenCore* controllable(const char* what) const;

  void setDuration(float seconds);
  void setDelay(float seconds);
  void setEase(Ease ease);
  void setCurve(EaseCurve curve);
  void setLoops(int count, LoopMode mode);
  void setRelative(bool on);
  void setFrom(bool on);
  void setUnscaled(bool on);
  void setAutoKill(bool on);
  void setCallback(std::function<void()> detail::TweenCallbacks::*slot, std::function<void()> callback);
  void doPause();
  void doPlay();
  void doRestart(bool includeDelay);
  void doRewind();

  TweenManager* manager_ = nullptr;
  std::weak_ptr<const void> token_;  // expires with the manager
  uint32_t index_ = 0;
  uint32_t generation_ = 0;

  friend class TweenManager;
  friend class Sequence;
};

template <class Self>
class TweenOptions : public TweenHandle {
 public:
  // Length of one loop in seconds (a sequence's comes from its children).
  Self& duration(float seconds) {
    setDuration(seconds);
    return self();
  }
  Self& delay(float seconds) {
    setDelay(seconds);
    return self();
  }
  Self& ease(Ease ease) {
    setEase(ease);
    return self();
  }
  // A curve over 0..1 in place of a built-in ease; the ends are still pinned to 0 and 1.
  Self& ease(EaseCurve curve) {
    setCurve(std::move(curve));
    return self();
  }
  // `count` loops (-1: endless).
  Self& loops(int count, LoopMode mode = LoopMode::Restart) {
    setLoops(count, mode);
    return self();
  }
  // The given value is an amount added to the start value (end = start + value).
  Self& relative(bool on = true) {
    setRelative(on);
    return self();
  }
  // Plays from the given value to the value found at the start.
  Self& from(bool on = true) {
    setFrom(on);
    return self();
  }
  // Runs on unscaled time: keeps going while the time scale is 0.
  Self& unscaled(bool on = true) {
    setUnscaled(on);
    return self();
  }
  // Off: a finished tween stays (paused at its end) and can be restarted.
  Self& autoKill(bool on) {
    setAutoKill(on);
    return self();
  }

  Self& whenStarted(std::function<void()> f) {
    setCallback(&detail::TweenCallbacks::started, std::move(f));
    return self();
  }
  Self& whenUpdated(std::function<void()> f) {
    setCallback(&detail::TweenCallbacks::updated, std::move(f));
    return self();
  }
  Self& whenLoopDone(std::function<void()> f) {
    setCallback(&detail::TweenCallbacks::loopDone, std::move(f));
    return self();
  }
  Self& whenCompleted(std::function<void()> f) {
    setCallback(&detail::TweenCallbacks::completed, std::move(f));
    return self();
  }
  Self& whenKilled(std::function<void()> f) {
    setCallback(&detail::TweenCallbacks::killed, std::move(f));
    return self();
  }

  Self& pause() {
    doPause();
    return self();
  }
  // Resumes a paused tween; a finished one stays finished (restart it instead).
  Self& play() {
    doPlay();
    return self();
  }
  // Back to the start values captured at the first start (shown at once), then plays again,
  // from the start of the delay unless `includeDelay` is false.
  Self& restart(bool includeDelay = true) {
    doRestart(includeDelay);
    return self();
  }
  // Back to the start values, paused.
  Self& rewind() {
    doRewind();
    return self();
  }

 protected:
  using TweenHandle::TweenHandle;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenOptions<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  using TweenOptions::TweenOptions;
};

// A timeline of tweens and callbacks. Built before it starts (items added later are ignored,
// logged); a tween can join only one sequence, and only before it has started.
class Sequence final : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& append(const TweenHandle& tween);
  // At the start time of the tween added last.
  Sequence& join(const TweenHandle& tween);
  // At `seconds` from the timeline's start.
  Sequence& insert(float seconds, const TweenHandle& tween);
  // At the start; everything already there moves later by the tween's length.
  Sequence& prepend(const TweenHandle& tween);
  // A gap at the end of the timeline.
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float seconds, std::function<void()> callback);

  // The same sequence as a plain tween handle (to keep it with other tweens).
  Tween asTween() const;

 private:
  friend class TweenManager;
  using TweenOptions::TweenOptions;
};

}  // namespace engine
