/*
 * Builds points that carry only a position, and compares vectors one component at a time so that a
 * failure shows which axis is off.
 */
#pragma once
// Small helpers shared by the spline tests.
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

namespace engine::spline_test {

inline SplinePoint at(float x, float y, float z) {
  SplinePoint p;
  p.position = {x, y, z};
  return p;
}

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::spline_test
