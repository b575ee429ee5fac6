#pragma once
// Moves along a spline by distance: keeps how far along the clip range it is and turns that
// into a pose. Holds no spline, so the scene's follower component can pass whichever spline
// it is attached to and the follower never dangles.
#include "engine/spline/ClipRange.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplineFollower {
 public:
  enum class Wrap {
    Clamp,  // stop at the ends of the clip range
    Loop,   // start again from the other end (closed roads)
  };

  explicit SplineFollower(ClipRange clip = {}, Wrap wrap = Wrap::Clamp) : clip_(clip), wrap_(wrap) {}

  void setClip(const ClipRange& clip) { clip_ = clip; }
  [[nodiscard]] const ClipRange& clip() const { return clip_; }
  void setWrap(Wrap wrap) { wrap_ = wrap; }
  [[nodiscard]] Wrap wrap() const { return wrap_; }
  void setSpeed(double unitsPerSecond) { speed_ = unitsPerSecond; }
  [[nodiscard]] double speed() const { return speed_; }

  // Distance from the start of the clip range, kept within it by the wrap mode.
  void setDistance(const Spline& spline, double distance);
  [[nodiscard]] double distance() const { return distance_; }
  void advance(const Spline& spline, double seconds) { setDistance(spline, distance_ + speed_ * seconds); }

  // With Clamp, true once the follower stands at either end and moves against it.
  [[nodiscard]] bool atEnd(const Spline& spline) const;

  [[nodiscard]] SplineSample sample(const Spline& spline) const { return spline.evaluateByDistance(distance_, clip_); }

 private:
  ClipRange clip_;
  Wrap wrap_ = Wrap::Clamp;
  double speed_ = 0.0;
  double distance_ = 0.0;
};

}  // namespace engine
