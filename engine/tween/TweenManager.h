#pragma once
// Makes and runs every tween of a World (World::tweens()). Tweens live in stable pooled slots;
// each frame's tween phase (engine/app/FrameLoop.h) costs O(live tweens). See engine/tween/Tween.h
// for handles, options and exactly when each callback fires; engine/tween/TransformTweens.h for
// the transform shortcuts, which are one-liners over to().
//
// Every tween may be bound to a target (a scene object or a component, engine/tween/TweenTarget.h);
// when the target is destroyed the tween is killed silently. Getters and setters are only called
// while the target is alive, so they may hold plain references into it.
#include "engine/tween/Ease.h"
#include "engine/tween/OffsetBody.h"
#include "engine/tween/PathBody.h"
#include "engine/tween/PropertyBody.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRandom.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Time;
namespace detail {
class SequenceBody;
}

template <class T>
using TweenGetter = std::type_identity_t<std::function<T()>>;
template <class T>
using TweenSetter = std::type_identity_t<std::function<void(const T&)>>;

class TweenManager {
 public:
  explicit TweenManager(const Time& time);
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  // Kills what is left without callbacks.
  ~TweenManager();

  // --- making tweens -----------------------------------------------------------------------------
  // Tweens the value behind getter/setter to `end` over `duration` seconds with the default ease.
  // T: float, glm::vec2/vec3/vec4, engine::Color or glm::quat (shorter-arc blend).
  template <class T>
  Tween to(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, const T& end, float duration);

  // Runs `action` `seconds` from now (a tween of nothing whose completion is the action).
  Tween delayedCall(float seconds, std::function<void()> action, bool unscaled = false, TweenTarget target = {});

  // An empty sequence (linear ease); fill it before it starts.
  Sequence sequence(TweenTarget target = {});

  // Shakes the value around its start with random swings (this manager's seeded generator) and
  // brings it back to exactly the start. T: float (x of the strength), glm::vec2, glm::vec3, or
  // glm::quat (strength in Euler degrees). Linear ease unless set.
  template <class T>
  Tween shake(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, float duration,
              const glm::vec3& strength, const ShakeOptions& options = {});
  // A damped swing towards start + punch and back to exactly the start.
  template <class T>
  Tween punch(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, const glm::vec3& punch,
              float duration, const PunchOptions& options = {});

  // Moves the value along a polyline at constant speed, from where it is at the start through
  // every point, ending on the last. `orient` (optional) gets the position and a point
  // `lookAhead` (fraction of the path) further on after each move. Linear ease unless set.
  Tween path(TweenTarget target, TweenGetter<glm::vec3> getter, TweenSetter<glm::vec3> setter,
             std::vector<glm::vec3> points, float duration, detail::PathBody::Orient orient = {},
             float lookAhead = 0.01f);

  // A tween of a body made elsewhere (new tween kinds build on this).
  Tween make(TweenTarget target, std::unique_ptr<detail::TweenBody> body, float duration, Ease ease);

  // --- settings ----------------------------------------------------------------------------------
  // The ease of new property tweens; starts as Ease::OutQuad.
  Ease defaultEase() const { return defaultEase_; }
  void setDefaultEase(Ease ease) { defaultEase_ = ease; }
  TweenRandom& random() { return random_; }
  void setRandomSeed(uint64_t seed) { random_.seed(seed); }

  // --- running -----------------------------------------------------------------------------------
  // The tween phase of the frame.
  void update();
  // Live tweens and sequences, those inside sequences included.
  size_t liveCount() const { return alive_; }

 private:
  friend class TweenHandle;
  friend class Sequence;
  friend class detail::TweenCore;
  friend class detail::SequenceBody;

  struct LiveEntry {
    uint32_t index;
    uint32_t generation;
  };

  detail::TweenCore* resolve(uint32_t index, uint32_t generation);
  Tween handleOf(const detail::TweenCore& core);
  // Kills a tween; `quietly` (its target is gone) fires no callback at all.
  void killTween(detail::TweenCore& core, bool quietly);
  void runCallback(const std::function<void()>& callback);
  // Frees killed tweens once no update or callback can still be using them.
  void releaseIfIdle();
  void release(detail::TweenCore& core);
  uint64_t frame() const;

  const Time& time_;
  std::shared_ptr<const char> token_;
  std::deque<detail::TweenCore> pool_;  // a deque: slots never move
  std::vector<uint32_t> free_;
  std::vector<LiveEntry> live_;          // top-level tweens in creation order (stale entries skipped)
  std::vector<detail::TweenCore*> killed_;  // top-level tweens waiting to be freed
  size_t alive_ = 0;
  int callbackDepth_ = 0;
  bool updating_ = false;
  Ease defaultEase_ = Ease::OutQuad;
  TweenRandom random_;
};

// ---------------------------------------------------------------------------------------------

template <class T>
Tween TweenManager::to(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, const T& end,
                       float duration) {
  static_assert(kIsTweenValue<T>, "TweenManager::to: T must be float, glm::vec2/3/4, Color or glm::quat");
  if (!getter || !setter) return make(std::move(target), nullptr, duration, defaultEase_);
  return make(std::move(target), std::make_unique<detail::PropertyBody<T>>(std::move(getter), std::move(setter), end),
              duration, defaultEase_);
}

template <class T>
Tween TweenManager::shake(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, float duration,
                          const glm::vec3& strength, const ShakeOptions& options) {
  if (!getter || !setter) return make(std::move(target), nullptr, duration, Ease::Linear);
  return make(std::move(target),
              std::make_unique<detail::OffsetBody<T>>(std::move(getter), std::move(setter),
                                                      std::make_unique<detail::ShakeShape>(strength, options)),
              duration, Ease::Linear);
}

template <class T>
Tween TweenManager::punch(TweenTarget target, TweenGetter<T> getter, TweenSetter<T> setter, const glm::vec3& punch,
                          float duration, const PunchOptions& options) {
  if (!getter || !setter) return make(std::move(target), nullptr, duration, Ease::Linear);
  return make(std::move(target),
              std::make_unique<detail::OffsetBody<T>>(std::move(getter), std::move(setter),
                                                      std::make_unique<detail::PunchShape>(punch, options)),
              duration, Ease::Linear);
}

}  // namespace engine
