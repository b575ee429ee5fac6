#pragma once
// The state machine an Animator runs: states that play clips, parameters, and transitions
// that fire on conditions (and, optionally, once the current clip has played far enough).
#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ParameterKind { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  float defaultValue = 0.0f;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the current clip
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

struct AnimatorController {
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* state(const std::string& name) const {
    for (const AnimatorState& s : states) {
      if (s.name == name) return &s;
    }
    return nullptr;
  }
};

}  // namespace engine
