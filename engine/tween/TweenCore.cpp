/*
 * Turns a time into what one tween shows and which callbacks fire. goTo() clamps the time,
 * captures the start values once the delay is over, walks through the loop ends in between, then
 * either completes or shows the point inside the loop. A smaller time goes to goBackward(), which
 * shows values without callbacks. Setters and callbacks may kill or restart the tween, so the
 * forward path remembers `version` and stops once it has changed.
 */
#include "engine/tween/TweenCore.h"

#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// An endless loop of no length would spin forever; give it a length that is merely absurd.
constexpr double kShortestEndlessLoop = 1.0 / 600.0;
// Loop ends processed in one move; anything past this in one frame is skipped unseen.
constexpr int kMaxLoopEndsPerMove = 1000;
// Summed frame steps drift a little; ends and loop ends within this count as reached.
constexpr double kSlack = Time::kDeadlineSlack;

}  // namespace

double TweenCore::loopDuration() const {
  const double d = std::max(0.0, duration);
  return endless() ? std::max(d, kShortestEndlessLoop) : d;
}

double TweenCore::span() const {
  if (endless()) return std::numeric_limits<double>::infinity();
  return std::max(0.0, delay) + loopDuration() * loops;
}

double TweenCore::elapsed() const { return std::max(0.0, position - std::max(0.0, delay)); }

float TweenCore::progress() const {
  if (complete) return 1.0f;
  const double d = loopDuration();
  if (endless()) return d > 0.0 ? static_cast<float>(std::fmod(elapsed(), d) / d) : 0.0f;
  const double full = d * loops;
  return full > 0.0 ? static_cast<float>(std::clamp(elapsed() / full, 0.0, 1.0)) : 0.0f;
}

// In yoyo mode odd loops end back at the start: with 2 loops the last one is loop 1, so the tween
// finishes at 0.
double TweenCore::endFraction(int loop) const {
  return loopMode == LoopMode::Yoyo && loop % 2 == 1 ? 0.0 : 1.0;
}

double TweenCore::fractionIn(int loop, double local) const {
  const double d = loopDuration();
  // With d = 2 and local = 2.5, loop 1 is 0.5 s in, so the fraction is 0.25, or 0.75 when yoyo
  // turns that loop round.
  const double into = local - loop * d;
  // Within the slack of the loop's start is its start: a child reached on time shows its exact start.
  double fraction = d > 0.0 && into > kSlack ? std::min(1.0, into / d) : (d > 0.0 ? 0.0 : 1.0);
  if (loopMode == LoopMode::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
  return fraction;
}

int TweenCore::loopAt(double local) const {
  const int last = endless() ? std::numeric_limits<int>::max() : loops - 1;
  const double d = loopDuration();
  if (d <= 0.0) return std::max(0, last);
  const double index = std::floor(std::max(0.0, local + kSlack) / d);
  // The compare is made in double, before the cast, so a huge index cannot overflow int. With d =
  // 0.5 and 3 loops, local 1.2 gives loop 2, and so does 9.0.
  return index >= static_cast<double>(last) ? last : static_cast<int>(index);
}

void TweenCore::show(int loop, double fraction, bool fireNested) {
  float eased = 0.0f;
  if (fraction >= 1.0) {
    eased = 1.0f;
  } else if (fraction > 0.0) {
    const auto f = static_cast<float>(fraction);
    eased = curve ? curve(f) : applyEase(ease, f);
  }
  body->apply(*this, loop, eased, fireNested);
}

bool TweenCore::fire(const std::function<void()>& callback, uint64_t sinceVersion) {
  if (callback) {
    // A copy: the callback may replace itself through its handle.
    const std::function<void()> call = callback;
    manager->runCallback(call);
  }
  return unchanged(sinceVersion);
}

void TweenCore::goTo(double time, bool fireCallbacks) {
  if (dead) return;
  if (time < position) {
    goBackward(time);
    return;
  }
  if (complete) return;
  const uint64_t v = version;
  position = std::min(time, span());
  const double wait = std::max(0.0, delay);
  if (!started) {
    if (position + kSlack < wait) return;
    started = true;
    body->capture(*this);
    if (fireCallbacks && !fire(callbacks.started, v)) return;
  }
  const double local = position - wait;
  const double d = loopDuration();
  // The last loop's end is kept out of the walk below, because whenUpdated has to come between its
  // setter call and its whenLoopDone. With d = 0.5 and 3 loops, local 1.5 walks the ends of loops
  // 0 and 1, then finishes in loop 2.
  const bool finishing = !endless() && local + kSlack >= d * loops;
  const int loop = finishing ? loops - 1 : loopAt(local);

  int crossed = 0;
  while (completedLoops < loop) {
    const int k = completedLoops;
    if (++crossed > kMaxLoopEndsPerMove) {
      // Loops beyond the cap are counted but neither shown nor reported; the body hears of one
      // wrap, straight into the loop landed in.
      completedLoops = loop;
      body->loopWrapped(*this, loop);
      break;
    }
    show(k, endFraction(k), fireCallbacks);
    if (!unchanged(v)) return;
    // Counted before the callback runs, so the callback sees this loop as done and a restart made
    // in it is not overwritten.
    completedLoops = k + 1;
    if (fireCallbacks && !fire(callbacks.loopDone, v)) return;
    body->loopWrapped(*this, k + 1);
    if (!unchanged(v)) return;
  }

  if (finishing) {
    show(loop, endFraction(loop), fireCallbacks);
    if (!unchanged(v)) return;
    // The final state is in place before the callbacks, so a restart from one of them sticks and
    // queries already read as complete.
    completedLoops = loops;
    complete = true;
    playing = false;
    if (fireCallbacks) {
      if (!fire(callbacks.updated, v) || !fire(callbacks.loopDone, v)) return;
      fire(callbacks.completed, v);
    }
    return;
  }

  show(loop, fractionIn(loop, local), fireCallbacks);
  if (!unchanged(v)) return;
  if (fireCallbacks) fire(callbacks.updated, v);
}

void TweenCore::goBackward(double time) {
  position = std::clamp(time, 0.0, span());
  if (!started) return;
  const double local = time - std::max(0.0, delay);
  const double d = loopDuration();
  if (local <= 0.0) {
    // Back before its start: as good as rewound (a sequence's callbacks at 0 fire again).
    completedLoops = 0;
    complete = false;
    show(0, 0.0, false);
    body->rewound(*this);
  } else if (!endless() && local + kSlack >= d * loops) {
    completedLoops = loops;
    complete = true;
    show(loops - 1, endFraction(loops - 1), false);
  } else {
    const int loop = loopAt(local);
    completedLoops = loop;
    complete = false;
    show(loop, fractionIn(loop, local), false);
  }
}

void TweenCore::resetToStart() {
  // Raised before the setter runs, so a goTo() or jumpToEnd() further up the stack stops instead
  // of going on with its old loop.
  ++version;
  if (started) {
    show(0, 0.0, false);
    body->rewound(*this);
  }
  position = 0.0;
  completedLoops = 0;
  complete = false;
}

void TweenCore::jumpToEnd() {
  if (dead || complete) return;
  if (!endless()) {
    // This is the normal forward move, so the loop ends still ahead fire whenLoopDone on the way.
    goTo(span(), true);
    return;
  }
  // Endless: the end of the loop it is in.
  const uint64_t v = version;
  if (!started) {
    position = std::max(0.0, delay);
    started = true;
    body->capture(*this);
    if (!fire(callbacks.started, v)) return;
  }
  const int loop = completedLoops;
  show(loop, endFraction(loop), true);
  if (!unchanged(v)) return;
  complete = true;
  playing = false;
  if (!fire(callbacks.updated, v)) return;
  fire(callbacks.completed, v);
}

}  // namespace engine::detail
