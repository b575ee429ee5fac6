#pragma once
// Stands in for a 2D skeletal-animation player: named animations with durations, played once
// or looped on one track, with a completion callback when a once-played animation ends.
// Nothing is drawn; the scene shows a picture or a tween in its place.
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class SkeletonAnimation : public Behaviour {
 public:
  void addAnimation(std::string name, float duration) { durations_[std::move(name)] = duration; }
  bool hasAnimation(std::string_view name) const { return durations_.find(name) != durations_.end(); }

  // Starts `name` from its beginning. False (logged) for an unknown name.
  bool play(std::string_view name, bool loop);
  void stop();
  bool isPlaying() const { return !current_.empty(); }
  const std::string& current() const { return current_; }
  float time() const { return time_; }

  float timeScale = 1.0f;
  // Called once when an animation played once reaches its end (and at every loop end).
  std::function<void(const std::string& name)> onComplete;

 protected:
  void onUpdate() override;

 private:
  std::map<std::string, float, std::less<>> durations_;
  std::string current_;
  float time_ = 0.0f;
  bool loop_ = false;
};

}  // namespace engine
