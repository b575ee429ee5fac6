#pragma once
// The vertices a Graphic builds in its local space (pivot origin, canvas units). Quads are
// added bottom-left, top-left, top-right, bottom-right and split (0, 1, 2), (2, 3, 0).
// Mesh modifiers may rewrite it, either as indexed vertices or as a flat triangle stream.
#include "engine/render/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  Color32 color;
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  [[nodiscard]] size_t vertexCount() const { return vertices.size(); }
  [[nodiscard]] size_t indexCount() const { return indices.size(); }

  void addVertex(glm::vec3 position, Color32 color, glm::vec2 uv) { vertices.push_back({position, uv, color}); }
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
  }
  // Corners bottom-left, top-left, top-right, bottom-right.
  void addQuad(const std::array<UiVertex, 4>& quad);
  // A rectangle from (min, uvMin) to (max, uvMax) in one colour.
  void addRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color32 color);

  // Every triangle's three vertices in order.
  [[nodiscard]] std::vector<UiVertex> triangleStream() const;
  // The same into `out` (emptied first), so a caller that keeps its list allocates only
  // when the mesh outgrows it.
  void triangleStream(std::vector<UiVertex>& out) const;
  // Replaces the mesh by a flat triangle list.
  void setTriangleStream(const std::vector<UiVertex>& stream);
};

}  // namespace engine::ui
