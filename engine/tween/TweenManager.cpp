/*
 * Keeps tweens in reusable slots and moves the top-level ones once a frame; those inside a
 * sequence are left to it. A slot is named by index and generation, and killTween() raises the
 * generation, so old handles and list entries stop matching at once. Killing only marks and
 * queues: releaseIfIdle() frees the slot when neither update() nor a callback is running, because
 * code further up the stack may still be using it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/SequenceBody.h"

#include <algorithm>
#include <exception>

namespace engine {

TweenManager::TweenManager(const Time& time) : time_(time), token_(std::make_shared<const char>(0)) {}

TweenManager::~TweenManager() {
  token_.reset();  // every handle reads as killed from here on
  updating_ = true;
  for (detail::TweenCore& core : pool_) {
    core.dead = true;
    core.body.reset();
    core.callbacks = {};
  }
}

uint64_t TweenManager::frame() const { return time_.frameCount(); }

Tween TweenManager::make(TweenTarget target, std::unique_ptr<detail::TweenBody> body, float duration, Ease ease) {
  if (!body) {
    log::warn("tween", "a tween needs a getter and a setter; nothing was made");
    return {};
  }
  uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_.size());
    pool_.emplace_back();
  }
  detail::TweenCore& core = pool_[index];
  // The generation outlives the reset. If the last tween here had 3, its kill made it 4, and a
  // handle still holding 3 does not reach the new tween.
  const uint32_t generation = core.generation;
  core = detail::TweenCore{};
  core.manager = this;
  core.index = index;
  core.generation = generation;
  core.dead = false;
  core.holdFrame = frame();
  core.target = std::move(target);
  core.body = std::move(body);
  core.duration = std::max(0.0f, duration);
  core.ease = ease;
  live_.push_back({index, generation});
  ++alive_;
  return handleOf(core);
}

// The wait is the tween's duration, not its delay, so the action runs as its completion; with 0
// seconds that is in the first update that reaches it.
Tween TweenManager::delayedCall(float seconds, std::function<void()> action, bool unscaled, TweenTarget target) {
  Tween tween = make(std::move(target), std::make_unique<detail::NullBody>(), seconds, Ease::Linear);
  tween.unscaled(unscaled);
  if (action) tween.whenCompleted(std::move(action));
  return tween;
}

Sequence TweenManager::sequence(TweenTarget target) {
  const Tween tween = make(std::move(target), std::make_unique<detail::SequenceBody>(), 0.0f, Ease::Linear);
  return Sequence(*this, tween.index_, tween.generation_);
}

Tween TweenManager::path(TweenTarget target, TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter,
                         std::vector<glm::vec3> points, float duration, detail::PathBody::Orient orient,
                         float lookAhead) {
  if (!getter || !setter) return make(std::move(target), nullptr, duration, Ease::Linear);
  if (points.empty()) log::warn("tween", "a path tween with no points stays where it is");
  return make(std::move(target),
              std::make_unique<detail::PathBody>(std::move(getter), std::move(setter), std::move(points),
                                                 std::move(orient), lookAhead),
              duration, Ease::Linear);
}

detail::TweenCore* TweenManager::resolve(uint32_t index, uint32_t generation) {
  if (index >= pool_.size()) return nullptr;
  detail::TweenCore& core = pool_[index];
  return !core.dead && core.generation == generation ? &core : nullptr;
}

Tween TweenManager::handleOf(const detail::TweenCore& core) { return Tween(*this, core.index, core.generation); }

void TweenManager::update() {
  updating_ = true;
  const uint64_t now = frame();
  const double scaled = time_.deltaTime();
  const double unscaled = time_.unscaledDeltaTime();
  const size_t count = live_.size();  // made during the phase: from the next frame on
  for (size_t i = 0; i < count; ++i) {
    // Copied, because a callback that makes a tween appends to live_ and may move its storage.
    const LiveEntry entry = live_[i];
    detail::TweenCore& core = pool_[entry.index];
    if (core.dead || core.generation != entry.generation || core.parent) continue;
    if (!core.target.alive()) {
      killTween(core, true);
      continue;
    }
    if (!core.playing) continue;
    const double step = core.holdFrame == now ? 0.0 : (core.unscaled ? unscaled : scaled);
    // A tween not yet started goes on even with a step of 0: without a delay, one made this frame
    // or at time scale 0 still reads its start values and shows them now.
    if (step <= 0.0 && core.started) continue;
    core.goTo(core.position + step, true);
    if (!core.dead && core.complete && core.autoKill && !core.parent) killTween(core, false);
  }
  updating_ = false;
  std::erase_if(live_, [this](const LiveEntry& entry) {
    const detail::TweenCore& core = pool_[entry.index];
    return core.dead || core.generation != entry.generation || core.parent;
  });
  releaseIfIdle();
}

void TweenManager::killTween(detail::TweenCore& core, bool quietly) {
  if (core.dead) return;
  // Dead and out of date before whenKilled runs, so a restart of this tween from inside it finds
  // nothing to act on, and a goTo() in progress stops at its next check.
  core.dead = true;
  ++core.generation;
  ++core.version;
  --alive_;
  if (!quietly && core.callbacks.killed) runCallback(std::function<void()>(core.callbacks.killed));
  core.body->killed(core, quietly);
  // Children are freed with their sequence, which still lists them.
  if (!core.parent) killed_.push_back(&core);
}

void TweenManager::runCallback(const std::function<void()>& callback) {
  // A count, not a flag, because callbacks nest: one that kills another tween runs that tween's
  // whenKilled inside itself. Exceptions end here, so the count comes back down and the rest of
  // the update goes on.
  ++callbackDepth_;
  try {
    callback();
  } catch (const std::exception& e) {
    log::error("tween", "a tween callback threw: {}", e.what());
  } catch (...) {
    log::error("tween", "a tween callback threw");
  }
  --callbackDepth_;
}

void TweenManager::releaseIfIdle() {
  if (updating_ || callbackDepth_ > 0) return;
  while (!killed_.empty()) {
    detail::TweenCore* core = killed_.back();
    killed_.pop_back();
    release(*core);
  }
}

void TweenManager::release(detail::TweenCore& core) {
  // Children go first, because the list naming them lives in the body reset below; a child that is
  // itself a sequence frees its own the same way.
  if (core.body && core.body->isSequence()) {
    for (const auto& item : static_cast<detail::SequenceBody&>(*core.body).items()) {
      if (item.child) release(*item.child);
    }
  }
  // The body and callbacks may hold the last copies of game lambdas; drop them now.
  core.body.reset();
  core.callbacks = {};
  core.curve = {};
  core.target = {};
  core.parent = nullptr;
  // Last, so a make() during the drops above cannot take a slot that is still being cleared.
  free_.push_back(core.index);
}

}  // namespace engine
