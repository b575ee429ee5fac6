/*
 * Keeps a clock for one named animation at a time and reports when it reaches its duration; an
 * empty current name means nothing is playing.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

bool SkeletonAnimation::play(std::string_view name, bool loop) {
  if (!hasAnimation(name)) {
    log::warn("animation", "'{}' has no skeletal animation '{}'", object().name(), name);
    return false;
  }
  current_ = std::string(name);
  time_ = 0.0f;
  loop_ = loop;
  return true;
}

void SkeletonAnimation::stop() {
  current_.clear();
  time_ = 0.0f;
}

void SkeletonAnimation::onUpdate() {
  if (current_.empty()) return;
  time_ += world().time().deltaTime() * timeScale;
  // The lookup cannot fail: play accepts known names only, and durations are never removed.
  const float duration = durations_.find(current_)->second;
  if (time_ < duration) return;
  const std::string finished = current_;
  if (loop_ && duration > 0.0f) {
    while (time_ >= duration) time_ -= duration;
  } else {
    current_.clear();
    time_ = 0.0f;
  }
  // Called last, with a copied name, so the handler may start another animation without its state
  // being overwritten here.
  if (onComplete) onComplete(finished);
}

}  // namespace engine
