/*
 * Implements the handles through which callers configure, control and combine tweens. A handle
 * holds no tween, only an index and generation that are resolved through the manager on each call,
 * so a stale handle does nothing or reports zero. Options write straight into the tween, while
 * controls first refuse tweens owned by a sequence and clear away those whose target is gone.
 * Sequence methods attach other tweens to a timeline and keep the sequence's duration equal to the
 * timeline's length, which works only before the sequence starts.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceBody.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenHandle::TweenHandle(TweenManager& manager, uint32_t index, uint32_t generation)
    : manager_(&manager), token_(manager.token_), index_(index), generation_(generation) {}

detail::TweenCore* TweenHandle::core() const {
  // The token is tested before the manager is touched, because the raw pointer would dangle once
  // the manager is gone.
  if (!manager_ || token_.expired()) return nullptr;
  return manager_->resolve(index_, generation_);
}

// Gate for the control methods. A null result means there is nothing to control: the handle is
// stale, a sequence drives the tween, or its target has died, in which case the tween is killed
// here.
detail::TweenCore* TweenHandle::controllable(const char* what) const {
  detail::TweenCore* c = core();
  if (!c) return nullptr;
  if (c->parent) {
    log::warn("tween", "{} on a tween inside a sequence does nothing; control the sequence", what);
    return nullptr;
  }
  if (!c->target.alive()) {
    manager_->killTween(*c, true);
    manager_->releaseIfIdle();
    return nullptr;
  }
  return c;
}

// --- queries ---------------------------------------------------------------------------------

bool TweenHandle::isActive() const { return core() != nullptr; }

bool TweenHandle::isPlaying() const {
  const detail::TweenCore* c = core();
  return c && c->playing && !c->complete;
}

bool TweenHandle::isComplete() const {
  const detail::TweenCore* c = core();
  return c && c->complete;
}

float TweenHandle::elapsed() const {
  const detail::TweenCore* c = core();
  return c ? static_cast<float>(c->elapsed()) : 0.0f;
}

float TweenHandle::progress() const {
  const detail::TweenCore* c = core();
  return c ? c->progress() : 0.0f;
}

int TweenHandle::completedLoops() const {
  const detail::TweenCore* c = core();
  return c ? c->completedLoops : 0;
}

// --- options -----------------------------------------------------------------------------------

namespace {
// A sequence reads a child's span when it is added, and later items may be placed from it.
// Changing the delay, duration or loops afterwards would leave the timeline out of step.
bool layoutLocked(const detail::TweenCore& c, const char* what) {
  if (!c.parent) return false;
  log::warn("tween", "{} of a tween inside a sequence cannot change; set it before adding the tween", what);
  return true;
}
}  // namespace

void TweenHandle::setDuration(float seconds) {
  detail::TweenCore* c = core();
  if (!c || layoutLocked(*c, "the duration")) return;
  if (c->body->isSequence()) {
    log::warn("tween", "a sequence's duration comes from its children; ignored");
    return;
  }
  c->duration = std::max(0.0f, seconds);
}

void TweenHandle::setDelay(float seconds) {
  detail::TweenCore* c = core();
  if (!c || layoutLocked(*c, "the delay")) return;
  c->delay = std::max(0.0f, seconds);
}

void TweenHandle::setEase(Ease ease) {
  if (detail::TweenCore* c = core()) {
    c->ease = ease;
    // Drops any custom curve, which would otherwise stand in for the ease just chosen.
    c->curve = nullptr;
  }
}

void TweenHandle::setCurve(EaseCurve curve) {
  if (detail::TweenCore* c = core()) c->curve = std::move(curve);
}

void TweenHandle::setLoops(int count, LoopMode mode) {
  detail::TweenCore* c = core();
  if (!c || layoutLocked(*c, "the loop count")) return;
  // Any negative count becomes -1, meaning endless, and 0 becomes 1, so a tween plays at least one
  // loop.
  c->loops = count < 0 ? -1 : std::max(1, count);
  c->loopMode = mode;
}

void TweenHandle::setRelative(bool on) {
  detail::TweenCore* c = core();
  if (!c) return;
  // The start and end values are worked out when the tween starts, so the flag is still stored but
  // comes too late for them.
  if (c->started) log::warn("tween", "relative() after the tween started has no effect");
  c->relative = on;
}

void TweenHandle::setFrom(bool on) {
  detail::TweenCore* c = core();
  if (!c) return;
  if (c->started) log::warn("tween", "from() after the tween started has no effect");
  c->from = on;
}

void TweenHandle::setUnscaled(bool on) {
  if (detail::TweenCore* c = core()) c->unscaled = on;
}

void TweenHandle::setAutoKill(bool on) {
  if (detail::TweenCore* c = core()) c->autoKill = on;
}

// `slot` is a pointer to member that picks which callback to replace, so one setter serves them
// all.
void TweenHandle::setCallback(std::function<void()> detail::TweenCallbacks::*slot, std::function<void()> callback) {
  if (detail::TweenCore* c = core()) c->callbacks.*slot = std::move(callback);
}

// --- controls ----------------------------------------------------------------------------------

void TweenHandle::doPause() {
  if (detail::TweenCore* c = controllable("pause()")) c->playing = false;
}

void TweenHandle::doPlay() {
  detail::TweenCore* c = controllable("play()");
  // A completed tween is not resumed by play(); restart() is the way to run it again.
  if (!c || c->complete || c->playing) return;
  c->playing = true;
  c->holdFrame = manager_->frame();
}

void TweenHandle::doRestart(bool includeDelay) {
  detail::TweenCore* c = controllable("restart()");
  if (!c) return;
  c->resetToStart();
  // Position counts the delay too, so starting at the delay skips the wait: with a delay of 2 s
  // the tween begins at position 2.
  if (!includeDelay) c->position = std::max(0.0, c->delay);
  c->playing = true;
  c->holdFrame = manager_->frame();
  manager_->releaseIfIdle();
}

void TweenHandle::doRewind() {
  detail::TweenCore* c = controllable("rewind()");
  if (!c) return;
  c->resetToStart();
  c->playing = false;
  manager_->releaseIfIdle();
}

void TweenHandle::kill(bool complete) {
  detail::TweenCore* c = controllable("kill()");
  if (!c) return;
  // jumpToEnd() can run user callbacks that kill this tween and let its slot be reused. The saved
  // generation keeps the kill below from hitting a newcomer in the same slot.
  const uint32_t generation = c->generation;
  if (complete) c->jumpToEnd();
  // A callback of the jump may have killed it already.
  if (!c->dead && c->generation == generation) manager_->killTween(*c, false);
  manager_->releaseIfIdle();
}

// --- sequences ---------------------------------------------------------------------------------

namespace {

enum class Placement { Append, Join, Insert, Prepend };

// Returns the timeline to edit, or null if the handle is stale or playback has begun. The cast is
// unchecked, so pass only the core of a sequence.
detail::SequenceBody* buildable(detail::TweenCore* sequence) {
  if (!sequence) return nullptr;
  if (sequence->started) {
    log::warn("tween", "a sequence cannot change once it has started; item ignored");
    return nullptr;
  }
  return &static_cast<detail::SequenceBody&>(*sequence->body);
}

bool adoptable(const detail::TweenCore& sequence, detail::TweenCore* child) {
  if (!child) {
    log::warn("tween", "adding a killed tween to a sequence; ignored");
    return false;
  }
  if (child->parent || child->started) {
    log::warn("tween", "a tween can join one sequence, before it starts; ignored");
    return false;
  }
  // Climbs from the sequence through its parents, so adding an outer sequence to one nested inside
  // it is refused as well as adding it to itself.
  for (const detail::TweenCore* node = &sequence; node; node = node->parent) {
    if (node == child) {
      log::warn("tween", "a sequence cannot contain itself; ignored");
      return false;
    }
  }
  return true;
}

// Checks everything before changing anything, so a refused tween stays independent and the
// timeline is untouched.
void place(detail::TweenCore* sequence, detail::TweenCore* child, Placement placement, double at) {
  detail::SequenceBody* body = buildable(sequence);
  if (!body || !adoptable(*sequence, child)) return;
  if (child->endless()) {
    log::warn("tween", "an endless tween inside a sequence plays one loop");
    // Must come before the insertion, which reads the child's span; an endless one has no finite
    // length to place.
    child->loops = 1;
  }
  child->parent = sequence;
  // A paused child could not be resumed later, since controls are refused inside a sequence.
  child->playing = true;
  switch (placement) {
    case Placement::Append: body->insert(body->length(), *child); break;
    case Placement::Join: body->insert(body->lastStart(), *child); break;
    case Placement::Insert: body->insert(std::max(0.0, at), *child); break;
    case Placement::Prepend:
      // Shift first, or the new child would be moved as well. Adding a 1 s tween before items at 0
      // and 2 puts those at 1 and 3 and the new one at 0.
      body->shift(child->span());
      body->insert(0.0, *child);
      break;
  }
  sequence->duration = body->length();
}

}  // namespace

Sequence& Sequence::append(const TweenHandle& tween) {
  place(core(), tween.core(), Placement::Append, 0.0);
  return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
  place(core(), tween.core(), Placement::Join, 0.0);
  return *this;
}

Sequence& Sequence::insert(float seconds, const TweenHandle& tween) {
  place(core(), tween.core(), Placement::Insert, seconds);
  return *this;
}

Sequence& Sequence::prepend(const TweenHandle& tween) {
  place(core(), tween.core(), Placement::Prepend, 0.0);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  detail::TweenCore* c = core();
  if (detail::SequenceBody* body = buildable(c)) {
    // An interval adds no item; it only lengthens the timeline, so the next append starts later
    // and a trailing pause still counts.
    body->extendTo(body->length() + std::max(0.0f, seconds));
    c->duration = body->length();
  }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
  detail::TweenCore* c = core();
  // Placed exactly at the current end, so the length and the duration do not change.
  if (detail::SequenceBody* body = buildable(c)) body->insertCallback(body->length(), std::move(callback));
  return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> callback) {
  detail::TweenCore* c = core();
  if (detail::SequenceBody* body = buildable(c)) {
    body->insertCallback(std::max(0.0f, seconds), std::move(callback));
    // A callback placed past the end lengthens the timeline, so the duration has to follow.
    c->duration = body->length();
  }
  return *this;
}

// Copies the identity, not the tween: both handles refer to the same sequence, and killing it
// through one makes the other stale.
Tween Sequence::asTween() const {
  Tween tween;
  tween.manager_ = manager_;
  tween.token_ = token_;
  tween.index_ = index_;
  tween.generation_ = generation_;
  return tween;
}

}  // namespace engine
