/*
 * Derives bounds and normals from a mesh's arrays and checks that those arrays agree. The
 * recalculate methods overwrite their results and run when called, so call them again after
 * editing positions or indices. Mesh stores validate()'s text as its fault, where empty means
 * drawable.
 */
#include "engine/render/MeshData.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

std::size_t MeshData::indexCount() const {
  std::size_t count = 0;
  for (const auto& list : submeshes) count += list.size();
  return count;
}

void MeshData::recalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  // Starts from a real vertex, since starting from zero would stretch the box to the origin.
  glm::vec3 lo = positions.front();
  glm::vec3 hi = positions.front();
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::fromMinMax(lo, hi);
}

void MeshData::recalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (const auto& list : submeshes) {
    for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
      const auto a = list[i], b = list[i + 1], c = list[i + 2];
      if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
      // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out of the front.
      const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  }
  for (auto& n : normals) {
    const float length = glm::length(n);
    // Unused vertices, or ones whose normals cancel out, get straight up instead of a division by
    // zero.
    n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
  }
}

std::string MeshData::validate() const {
  const std::size_t n = positions.size();
  if (!normals.empty() && normals.size() != n)
    return fmt::format("{} normals for {} positions", normals.size(), n);
  if (!uvs.empty() && uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
  if (!colors.empty() && colors.size() != n)
    return fmt::format("{} colours for {} positions", colors.size(), n);
  for (std::size_t s = 0; s < submeshes.size(); ++s) {
    const auto& list = submeshes[s];
    if (list.size() % 3 != 0)
      return fmt::format("submesh {} has {} indices, not a multiple of 3", s, list.size());
    const auto worst = std::max_element(list.begin(), list.end());
    // An empty submesh passes, as max_element then returns end. With 3 positions, index 2 is the
    // highest accepted.
    if (worst != list.end() && *worst >= n)
      return fmt::format("submesh {} indexes vertex {} of {}", s, *worst, n);
  }
  return {};
}

}  // namespace engine
