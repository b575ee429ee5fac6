#pragma once
// A path tween: a position travels a polyline at constant speed. The path begins where the value
// is when the tween starts and then passes through every given point, ending exactly on the last.
#include "engine/tween/TweenCore.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine::detail {

class PathBody final : public TweenBody {
 public:
  // `orient`, when set, is called after each move with the position and a point a little further
  // along the path (`lookAhead` of the whole path's progress).
  using Orient = std::function<void(const glm::vec3& position, const glm::vec3& ahead)>;

  PathBody(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
           std::vector<glm::vec3> points, Orient orient, float lookAhead);

  void capture(TweenCore& core) override;
  void apply(TweenCore& core, int loop, float eased, bool fire) override;

  // The point at `t` (0..1) of the path's length; exact at the ends.
  glm::vec3 pointAt(float t) const;

 private:
  std::function<glm::vec3()> getter_;
  std::function<void(const glm::vec3&)> setter_;
  std::vector<glm::vec3> given_;
  Orient orient_;
  float lookAhead_;
  std::vector<glm::vec3> nodes_;   // start position, then the given points
  std::vector<float> distances_;  // distance along the path to each node
};

}  // namespace engine::detail
