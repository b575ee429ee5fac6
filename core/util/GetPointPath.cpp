/*
 * Samples a quadratic Bezier curve at equal steps of t, which are not in general equal distances
 * along the curve.
 */
#include "core/util/GetPointPath.h"

namespace Vantor {

std::vector<glm::vec3> GetPointPath::GetBeizerList(glm::vec3 startPoint, glm::vec3 controlPoint,
                                                   glm::vec3 endPoint) const {
  std::vector<glm::vec3> points;
  // Stops a negative count from reaching the size_t cast below.
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<size_t>(segmentNum));
  for (int i = 1; i <= segmentNum; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  return points;
}

glm::vec3 GetPointPath::CalculateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
  const float u = 1.0f - t;
  // The weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

}  // namespace Vantor
