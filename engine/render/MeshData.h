#pragma once
// Vertex and index data of a mesh, on the CPU. Space is left-handed (x right, y up, +z
// forward); a triangle's front face is the one from which its vertices run clockwise,
// and the renderer culls back faces. Every submesh is a triangle list that indexes the
// shared vertex arrays; a submesh is drawn with the material of the same index.
#include "engine/render/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Axis-aligned box as centre and half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  [[nodiscard]] glm::vec3 min() const { return center - extents; }
  [[nodiscard]] glm::vec3 max() const { return center + extents; }
  [[nodiscard]] glm::vec3 size() const { return extents * 2.0f; }
  [[nodiscard]] static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
};

struct MeshData {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;   // empty or one per position
  std::vector<glm::vec2> uvs;       // empty or one per position
  std::vector<Color32> colors;      // empty (white) or one per position
  std::vector<std::vector<std::uint32_t>> submeshes;
  Bounds bounds;

  [[nodiscard]] std::size_t vertexCount() const { return positions.size(); }
  [[nodiscard]] std::size_t indexCount() const;
  [[nodiscard]] std::size_t triangleCount() const { return indexCount() / 3; }

  // Fits `bounds` around every position (a zero box at the origin when there are none).
  void recalculateBounds();
  // Area-weighted smooth normals from the triangles of every submesh.
  void recalculateNormals();
  // Empty string when the arrays agree with each other; otherwise what is wrong, for a log line.
  [[nodiscard]] std::string validate() const;
};

}  // namespace engine
