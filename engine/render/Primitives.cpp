/*
 * Builds each shape by appending vertices and clockwise triangles to a single submesh. The flat
 * shapes go through addFace(), which lays out a grid from a centre and two axes; the sphere and
 * the cylinder place their rings themselves. Each builder creates the submesh before it adds
 * indices and calls finish() last.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine::primitives {
namespace {

// Must run once all positions are in: the colour count is taken from them, and so are the bounds.
void finish(MeshData& mesh, const char* name) {
  mesh.name = name;
  mesh.colors.assign(mesh.positions.size(), Color32{});
  mesh.recalculateBounds();
}

// A grid face seen from its front: `right` and `up` as the viewer sees them, so the front
// normal is -(right x up) in our left-handed space. Quads wind bl -> tl -> tr -> br.
void addFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
             glm::vec2 size, int segments) {
  // With right (1, 0, 0) and up (0, 1, 0) the cross product is (0, 0, 1), so the normal is (0, 0,
  // -1), facing a viewer who looks along +z.
  const glm::vec3 normal = -glm::normalize(glm::cross(right, up));
  // Indices start from the vertices already there, which lets cube() append six faces to one mesh.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  const glm::vec3 origin = center - right * (size.x * 0.5f) - up * (size.y * 0.5f);
  // Both loops include the last step, as n quads need n + 1 vertices along a side.
  for (int j = 0; j <= segments; ++j) {
    for (int i = 0; i <= segments; ++i) {
      const glm::vec2 uv(static_cast<float>(i) / segments, static_cast<float>(j) / segments);
      mesh.positions.push_back(origin + right * (uv.x * size.x) + up * (uv.y * size.y));
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(uv);
    }
  }
  auto& list = mesh.submeshes.front();
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int j = 0; j < segments; ++j) {
    for (int i = 0; i < segments; ++i) {
      // For base 4 and one segment, bl is 4, br 5, tl 6 and tr 7, giving the triangles 4 6 7 and 4
      // 7 5.
      const std::uint32_t bl = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
      const std::uint32_t br = bl + 1, tl = bl + row, tr = tl + 1;
      list.insert(list.end(), {bl, tl, tr, bl, tr, br});
    }
  }
}

}  // namespace

MeshData cube() {
  MeshData mesh;
  mesh.submeshes.resize(1);
  // (outward normal, up as seen from outside); right = up x forward with forward = -normal.
  const glm::vec3 faces[6][2] = {
      {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
  };
  for (const auto& face : faces) {
    // For the first face, up (0, 1, 0) x forward (0, 0, 1) gives right (1, 0, 0).
    const glm::vec3 right = glm::cross(face[1], -face[0]);
    addFace(mesh, face[0] * 0.5f, right, face[1], {1, 1}, 1);
  }
  finish(mesh, "Cube");
  return mesh;
}

MeshData sphere(int longitude, int latitude) {
  // Fewer than 3 slices or 2 stacks would enclose no volume; the clamp also keeps the divisions
  // below away from zero.
  longitude = std::max(longitude, 3);
  latitude = std::max(latitude, 2);
  MeshData mesh;
  mesh.submeshes.resize(1);
  for (int i = 0; i <= latitude; ++i) {
    const float theta = glm::pi<float>() * static_cast<float>(i) / latitude;
    // The last column repeats the position of the first with u = 1 instead of 0; sharing the
    // vertices would squeeze the whole texture backwards into the last slice.
    for (int j = 0; j <= longitude; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / longitude;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      mesh.positions.push_back(n * 0.5f);
      mesh.normals.push_back(n);
      mesh.uvs.emplace_back(static_cast<float>(j) / longitude, 1.0f - static_cast<float>(i) / latitude);
    }
  }
  // Seen from outside, growing phi runs to the viewer's right and growing i runs down.
  auto& list = mesh.submeshes.front();
  const auto row = static_cast<std::uint32_t>(longitude + 1);
  for (int i = 0; i < latitude; ++i) {
    for (int j = 0; j < longitude; ++j) {
      const std::uint32_t tl = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      const std::uint32_t tr = tl + 1, bl = tl + row, br = bl + 1;
      // In the top row tl and tr are both at the pole, and in the bottom row bl and br are, so one
      // triangle of each quad would have no area and is left out. The default 24 x 16 sphere thus
      // has 24 * 30 = 720 triangles.
      if (i != 0) list.insert(list.end(), {tl, tr, br});
      if (i != latitude - 1) list.insert(list.end(), {tl, br, bl});
    }
  }
  finish(mesh, "Sphere");
  return mesh;
}

MeshData cylinder(int segments) {
  segments = std::max(segments, 3);
  const float radius = 0.5f;
  MeshData mesh;
  mesh.submeshes.resize(1);
  auto& list = mesh.submeshes.front();
  // Vertices go in as top and bottom pairs, so column j owns indices 2j and 2j + 1. The side loop
  // relies on this: for j = 1, tl is 2, bl 3, tr 4 and br 5.
  for (int j = 0; j <= segments; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / segments;
    const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
    const float u = static_cast<float>(j) / segments;
    mesh.positions.push_back(n * radius + glm::vec3(0, 1, 0));
    mesh.normals.push_back(n);
    mesh.uvs.emplace_back(u, 1.0f);
    mesh.positions.push_back(n * radius + glm::vec3(0, -1, 0));
    mesh.normals.push_back(n);
    mesh.uvs.emplace_back(u, 0.0f);
  }
  for (int j = 0; j < segments; ++j) {
    const auto tl = static_cast<std::uint32_t>(2 * j);
    const std::uint32_t bl = tl + 1, tr = tl + 2, br = tl + 3;
    list.insert(list.end(), {tl, tr, br, tl, br, bl});
  }
  // Caps: from above the ring runs anticlockwise, from below clockwise.
  for (const float y : {1.0f, -1.0f}) {
    // The caps repeat the rim positions because their normals point along y, not outwards. Each
    // cap is its centre followed by segments + 1 ring vertices, so ring vertex j is at center + 1
    // + j.
    const auto center = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0, y, 0);
    mesh.positions.emplace_back(0, y, 0);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / segments;
      mesh.positions.emplace_back(std::cos(phi) * radius, y, std::sin(phi) * radius);
      mesh.normals.push_back(normal);
      mesh.uvs.emplace_back(0.5f + std::cos(phi) * 0.5f, 0.5f + std::sin(phi) * 0.5f);
    }
    for (int j = 0; j < segments; ++j) {
      const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(j), b = a + 1;
      // The same ring order looks reversed from the other side, so the bottom cap swaps a and b to
      // stay clockwise from outside.
      if (y > 0)
        list.insert(list.end(), {center, b, a});
      else
        list.insert(list.end(), {center, a, b});
    }
  }
  finish(mesh, "Cylinder");
  return mesh;
}

// The minimum of 1 keeps addFace() from dividing by zero; the default of 10 gives 11 * 11 = 121
// vertices and 200 triangles.
MeshData plane(int subdivisions) {
  MeshData mesh;
  mesh.submeshes.resize(1);
  // Seen from above (looking down -y) with +z at the top, +x is to the right.
  addFace(mesh, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {10, 10}, std::max(subdivisions, 1));
  finish(mesh, "Plane");
  return mesh;
}

MeshData quad() {
  MeshData mesh;
  mesh.submeshes.resize(1);
  addFace(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1}, 1);
  finish(mesh, "Quad");
  return mesh;
}

}  // namespace engine::primitives
