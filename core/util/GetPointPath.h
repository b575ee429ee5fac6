#pragma once
// Quadratic Bezier point paths for flying coins, with a cache of paths by key.
#include "core/MonoSingleton.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

namespace Vantor {

class GetPointPath : public MonoSingleton<GetPointPath> {
 public:
  int segmentNum = 10;
  // Paths by key, filled by the coin flight; never cleared.
  std::map<std::string, std::vector<glm::vec3>> paths;

  void Init() {}

  // segmentNum points at t = i / segmentNum for i = 1 ... segmentNum: the start point is left
  // out and the last point is the end point.
  [[nodiscard]] std::vector<glm::vec3> GetBeizerList(glm::vec3 startPoint, glm::vec3 controlPoint,
                                                     glm::vec3 endPoint) const;
  // The quadratic Bezier point at t (the name is historical).
  [[nodiscard]] static glm::vec3 CalculateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2);
};

}  // namespace Vantor
