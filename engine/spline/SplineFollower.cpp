/*
 * Keeps a travelled distance inside the clipped length of a spline, by wrapping or clamping it,
 * and tells when a clamped follower can go no further.
 */
#include "engine/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SplineFollower::setDistance(const Spline& spline, double distance) {
  const double length = spline.length(clip_);
  if (!std::isfinite(distance) || length <= 0.0) {
    distance_ = 0.0;
    return;
  }
  if (wrap_ == Wrap::Loop) {
    distance_ = std::fmod(distance, length);
    // fmod keeps the sign of its input: with length 10, -3 stays -3 and becomes 7 here.
    if (distance_ < 0.0) distance_ += length;
  } else {
    distance_ = std::clamp(distance, 0.0, length);
  }
}

bool SplineFollower::atEnd(const Spline& spline) const {
  if (wrap_ == Wrap::Loop) return false;
  const double length = spline.length(clip_);
  return (speed_ > 0.0 && distance_ >= length) || (speed_ < 0.0 && distance_ <= 0.0);
}

}  // namespace engine
