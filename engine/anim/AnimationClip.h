#pragma once
// A clip of property curves over time, the unit an Animator state plays. Curves drive a
// property of the animated object or of a descendant reached by a child path ("Body/Heart").
#include "engine/anim/AnimationCurve.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty {
  PositionX, PositionY, PositionZ,        // local position
  RotationX, RotationY, RotationZ,        // local Euler angles, degrees
  ScaleX, ScaleY, ScaleZ,                 // local scale
  ColorR, ColorG, ColorB, ColorA,         // handed to the object's Animatable components
  Active,                                 // > 0.5 means active
  Custom,                                 // `customName`, handed to Animatable components
};

struct PropertyCurve {
  std::string path;  // empty: the animator's own object
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
  std::string customName;
};

// A call made when playback passes `time`: every AnimationEventReceiver on the animator's
// object gets `function` (and `argument`).
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  std::string argument;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<PropertyCurve> curves;
  std::vector<AnimationEvent> events;
};

// Implemented by components that want colour/custom curves or clip events.
class Animatable {
 public:
  virtual ~Animatable() = default;
  virtual void setAnimatedValue(AnimatedProperty property, const std::string& customName, float value) = 0;
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(const std::string& function, const std::string& argument) = 0;
};

}  // namespace engine
