/*
 * Appends quads to an indexed triangle mesh and converts the mesh to and from a flat list of three
 * vertices per triangle.
 */
#include "engine/ui/UiMesh.h"

namespace engine::ui {

void UiMesh::addQuad(const std::array<UiVertex, 4>& quad) {
  // Taken before the insert: with 4 vertices present, the triangles are 4, 5, 6 and 6, 7, 4.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), quad.begin(), quad.end());
  addTriangle(base, base + 1, base + 2);
  addTriangle(base + 2, base + 3, base);
}

void UiMesh::addRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, Color32 color) {
  addQuad({UiVertex{{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color}, UiVertex{{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color},
           UiVertex{{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color}, UiVertex{{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color}});
}

std::vector<UiVertex> UiMesh::triangleStream() const {
  std::vector<UiVertex> out;
  triangleStream(out);
  return out;
}

void UiMesh::triangleStream(std::vector<UiVertex>& out) const {
  out.clear();
  out.reserve(indices.size());
  for (std::uint32_t i : indices) {
    // An index past the last vertex is skipped, which shifts the triples after it.
    if (i < vertices.size()) out.push_back(vertices[i]);
  }
}

void UiMesh::setTriangleStream(const std::vector<UiVertex>& stream) {
  vertices = stream;
  // Rounded down to whole triangles: 8 vertices give 6 indices.
  indices.resize(vertices.size() - vertices.size() % 3);
  for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
}

}  // namespace engine::ui
