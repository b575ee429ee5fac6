#pragma once
// Plays an AnimatorController on its object. Every frame (in onUpdate, on game time unless
// set to unscaled) it advances the current clip, takes the first transition whose conditions
// hold (triggers are consumed by the transition that uses them), applies the clip's curves,
// and calls the events the playback passed. A non-looping clip holds its last frame.
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setInteger(std::string_view name, int value);
  void setFloat(std::string_view name, float value);
  bool getBool(std::string_view name) const;
  int getInteger(std::string_view name) const;
  float getFloat(std::string_view name) const;

  // Jumps to a state (from its start, or from a normalised time).
  void play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& currentState() const { return current_; }
  float normalizedTime() const;
  // The name of the clip the current state plays, or empty.
  std::string currentClipName() const;
  bool isPlayingClip(std::string_view clipName) const { return currentClipName() == clipName; }
  // Length of the first clip of that name in the controller; 0 when there is none.
  float clipLength(std::string_view clipName) const;

  float speed = 1.0f;
  bool unscaledTime = false;

  // Advances by `seconds` (what onUpdate does with the frame time).
  void advance(float seconds);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  bool conditionsHold(const AnimatorTransition& transition) const;
  void enter(const std::string& state, float normalizedTime);
  void apply();
  void fireEvents(float from, float to, bool wrapped);

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, ParameterKind, std::less<>> kinds_;
  std::string current_;
  float time_ = 0.0f;  // seconds into the current clip
};

}  // namespace engine
