/*
 * Plays a timeline of child tweens and callbacks. Items are kept sorted by start time while the
 * sequence is built; during play, eased progress becomes timeline time and moveTo() walks the
 * items forward or backward from the time last shown. Loop restarts and rewinds use the same walk,
 * aimed before every start. Child code and callbacks may change the sequence in the middle of a
 * walk, so each step checks for that before going on.
 */
#include "engine/tween/SequenceBody.h"

#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <limits>

namespace engine::detail {
namespace {

// Before the start of every child: rewinding here puts every child back at its start value.
constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
// Summed frame steps drift a little; an item this close to the timeline's time has been reached.
constexpr double kSlack = Time::kDeadlineSlack;

}  // namespace

void SequenceBody::insert(double at, TweenCore& child) {
  Item item;
  item.at = at;
  item.child = &child;
  // upper_bound places an item after the others with the same start time, so ties run in insertion
  // order.
  const auto place = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](double t, const Item& other) { return t < other.at; });
  items_.insert(place, std::move(item));
  // Callbacks leave this untouched, so a join after a callback still lines up with the last tween.
  lastStart_ = at;
  extendTo(at + child.span());
}

void SequenceBody::insertCallback(double at, std::function<void()> callback) {
  Item item;
  item.at = at;
  item.callback = std::move(callback);
  const auto place = std::upper_bound(items_.begin(), items_.end(), at,
                                      [](double t, const Item& other) { return t < other.at; });
  items_.insert(place, std::move(item));
  extendTo(at);
}

void SequenceBody::shift(double seconds) {
  for (Item& item : items_) item.at += seconds;
  length_ += seconds;
  lastStart_ += seconds;
}

void SequenceBody::capture(TweenCore& /*core*/) {
  lastTime_ = 0.0;
  entering_ = true;
}

void SequenceBody::apply(TweenCore& core, int /*loop*/, float eased, bool fire) {
  // Uses the stored length at the end, free of float rounding, so that items placed there are
  // reached.
  const double time = eased == 1.0f ? length_ : static_cast<double>(eased) * length_;
  moveTo(core, time, fire);
}

void SequenceBody::loopWrapped(TweenCore& core, int loop) {
  if (core.loopMode == LoopMode::Yoyo) {
    // A yoyo needs no rewind: odd loops walk back from the end, and even ones set out from 0
    // again.
    entering_ = loop % 2 == 0;  // forward again from 0
    return;
  }
  // Restart (and incremental, which a sequence plays as restart): back to the start.
  moveTo(core, kBeforeStart, false);
  // The walk leaves minus infinity as the last time, so the loop's start is set again here.
  lastTime_ = 0.0;
  entering_ = true;
}

void SequenceBody::rewound(TweenCore& core) {
  moveTo(core, kBeforeStart, false);
  lastTime_ = 0.0;
  entering_ = true;
}

void SequenceBody::killed(TweenCore& core, bool quietly) {
  for (Item& item : items_) {
    if (item.child && !item.child->dead) core.manager->killTween(*item.child, quietly);
  }
}

void SequenceBody::moveTo(TweenCore& core, double time, bool fire) {
  const uint64_t v = core.version;
  if (time >= lastTime_) {
    for (size_t i = 0; i < items_.size() && items_[i].at <= time + kSlack; ++i) {
      Item& item = items_[i];
      if (!item.child) {
        // Strictly later than the last time, so a callback reached slightly early through the
        // slack does not fire twice. `entering_` also admits items at the starting time itself, or
        // a callback at 0 would be skipped.
        const bool passed = item.at > lastTime_ + kSlack || (entering_ && item.at + kSlack >= lastTime_);
        if (passed && fire && !core.fire(item.callback, v)) return;
        continue;
      }
      TweenCore& child = *item.child;
      if (child.dead || child.complete) continue;
      if (!child.target.alive()) {
        core.manager->killTween(child, true);
        continue;
      }
      child.goTo(std::max(0.0, time - item.at), fire);
      if (!core.unchanged(v)) return;
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (!item.child) continue;
      TweenCore& child = *item.child;
      const double local = time - item.at;
      // Skips children that never started or already stand at or before the wanted time. A child
      // at 2 s with position 1.5 is moved back to 1 when the timeline returns to 3.
      if (child.dead || !child.started || !(local < child.position)) continue;
      if (!child.target.alive()) {
        core.manager->killTween(child, true);
        continue;
      }
      child.goTo(local, false);
      if (!core.unchanged(v)) return;
    }
  }
  lastTime_ = time;
  entering_ = false;
}

}  // namespace engine::detail
