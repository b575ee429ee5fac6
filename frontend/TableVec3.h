#pragma once
// A table's three-number column (a position, rotation or scale) as a vector.
#include <glm/vec3.hpp>

#include <vector>

// `fallback` when the column does not hold exactly three numbers.
[[nodiscard]] inline glm::vec3 vec3Of(const std::vector<float>& v, glm::vec3 fallback) {
  return v.size() == 3 ? glm::vec3{v[0], v[1], v[2]} : fallback;
}
