#include "scenes/game/TrackMeshes.h"

#include "engine/math/Euler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <numbers>

namespace scenes::game {
namespace {

using engine::Color32;
using engine::MeshData;

// Quads into a mesh, wound so the face looks along the normal given.
struct Sink {
  MeshData mesh;

  explicit Sink(size_t submeshes) { mesh.submeshes.resize(submeshes); }

  void quad(std::array<glm::vec3, 4> p, glm::vec3 normal, size_t slot, Color32 colour = {255, 255, 255, 255}) {
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) < 0) std::swap(p[1], p[3]);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    for (size_t i = 0; i < 4; ++i) {
      mesh.positions.push_back(p[i]);
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(uv[i]);
      mesh.colors.push_back(colour);
    }
    mesh.submeshes[slot].insert(mesh.submeshes[slot].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }

  // A flat band from cross-section point `a` to `b` along z 0..1 in `rings` quads that share
  // their edges; `slotOf(ring)` picks each quad's submesh.
  template <class SlotOf>
  void band(glm::vec2 a, glm::vec2 b, glm::vec3 normal, int rings, SlotOf slotOf) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rings; ++r) {
      const float z = static_cast<float>(r) / static_cast<float>(rings);
      for (const glm::vec2 end : {a, b}) {
        mesh.positions.emplace_back(end, z);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(end == a ? 0.0f : 1.0f, z);
        mesh.colors.push_back({255, 255, 255, 255});
      }
    }
    // Clockwise seen from the side the normal points to.
    const bool flip = glm::dot(glm::cross(glm::vec3(b - a, 0), glm::vec3(0, 0, 1)), normal) > 0;
    for (int r = 0; r < rings; ++r) {
      const std::uint32_t p = base + static_cast<std::uint32_t>(r) * 2;  // a at ring r; p + 1 is b
      std::vector<std::uint32_t>& list = mesh.submeshes[slotOf(r)];
      if (flip) list.insert(list.end(), {p, p + 1, p + 2, p + 1, p + 3, p + 2});
      else list.insert(list.end(), {p, p + 2, p + 1, p + 1, p + 2, p + 3});
    }
  }

  // A box between two corners, every face out.
  void box(glm::vec3 lo, glm::vec3 hi, size_t slot) {
    const auto corner = [&](int x, int y, int z) { return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z); };
    quad({corner(0, 1, 0), corner(1, 1, 0), corner(1, 1, 1), corner(0, 1, 1)}, {0, 1, 0}, slot);
    quad({corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)}, {0, -1, 0}, slot);
    quad({corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0), corner(0, 1, 0)}, {0, 0, -1}, slot);
    quad({corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1)}, {0, 0, 1}, slot);
    quad({corner(0, 0, 0), corner(0, 1, 0), corner(0, 1, 1), corner(0, 0, 1)}, {-1, 0, 0}, slot);
    quad({corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)}, {1, 0, 0}, slot);
  }
};

// Built in the road's frame (x right, y up, z along); stored as the model the road manager
// turns by `turn` and scales by `scale`, shifted so `drop` brings it back.
MeshData toModel(MeshData mesh, glm::vec3 turn, float scale, float drop) {
  const glm::quat back = glm::inverse(engine::quatFromEuler(turn));
  for (glm::vec3& p : mesh.positions) p = back * ((p - glm::vec3(0, drop, 0)) / scale);
  for (glm::vec3& n : mesh.normals) n = back * n;
  mesh.recalculateBounds();
  return mesh;
}

}  // namespace

MeshData roadPiece(glm::vec3 turn, float scale, float drop) {
  constexpr int kRings = 48;     // along one piece: short enough to follow the bends
  constexpr float kTop = 0.0f;
  constexpr float kSkirt = -0.6f;
  // Across the top: edge, asphalt, line, asphalt, ... ; lines between the five lanes.
  struct Strip {
    float from, to;
    int kind;  // 0 asphalt, 1 edge (always lit), 2 lane line (dashed)
  };
  const std::array<Strip, 11> strips{{{-3.0f, -2.8f, 1},
                                      {-2.8f, -1.55f, 0},
                                      {-1.55f, -1.45f, 2},
                                      {-1.45f, -0.55f, 0},
                                      {-0.55f, -0.45f, 2},
                                      {-0.45f, 0.45f, 0},
                                      {0.45f, 0.55f, 2},
                                      {0.55f, 1.45f, 0},
                                      {1.45f, 1.55f, 2},
                                      {1.55f, 2.8f, 0},
                                      {2.8f, 3.0f, 1}}};
  Sink sink(2);
  for (const Strip& s : strips) {
    sink.band({s.from, kTop}, {s.to, kTop}, {0, 1, 0}, kRings,
              [&](int r) -> size_t { return s.kind == 1 || (s.kind == 2 && r % 2 == 0) ? 1 : 0; });
  }
  sink.band({-3.0f, kSkirt}, {-3.0f, kTop}, {-1, 0, 0}, kRings, [](int) -> size_t { return 0; });
  sink.band({3.0f, kSkirt}, {3.0f, kTop}, {1, 0, 0}, kRings, [](int) -> size_t { return 0; });
  return toModel(std::move(sink.mesh), turn, scale, drop);
}

MeshData tunnelPiece(glm::vec3 turn, float scale, float drop) {
  constexpr int kRibs = 8;
  constexpr float kHalfWidth = 5.5f;
  constexpr float kLegTop = 6.0f;
  constexpr float kFoot = -0.6f;
  constexpr float kThick = 0.28f;  // rib depth across the arch
  constexpr float kRibLength = 0.01f;  // share of the piece along the road
  constexpr int kArcSteps = 10;
  // The arch's centre line: up the right leg, over the top, down the left leg.
  std::vector<glm::vec2> line{{kHalfWidth, kFoot}};
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = std::numbers::pi_v<float> * static_cast<float>(i) / kArcSteps;
    line.emplace_back(kHalfWidth * std::cos(a), kLegTop + kHalfWidth * std::sin(a));
  }
  line.emplace_back(-kHalfWidth, kFoot);

  Sink sink(1);
  const auto rib = [&](float z0, float z1) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      const glm::vec2 a = line[i], b = line[i + 1];
      const glm::vec2 d = glm::normalize(b - a);
      const glm::vec2 in(-d.y, d.x);  // towards the inside of the arch
      const glm::vec2 ai = a + in * (kThick / 2), ao = a - in * (kThick / 2);
      const glm::vec2 bi = b + in * (kThick / 2), bo = b - in * (kThick / 2);
      const auto p = [](glm::vec2 q, float z) { return glm::vec3(q, z); };
      sink.quad({p(ai, z0), p(bi, z0), p(bi, z1), p(ai, z1)}, glm::vec3(in, 0), 0);
      sink.quad({p(ao, z0), p(bo, z0), p(bo, z1), p(ao, z1)}, glm::vec3(-in, 0), 0);
      sink.quad({p(ai, z0), p(bi, z0), p(bo, z0), p(ao, z0)}, {0, 0, -1}, 0);
      sink.quad({p(ai, z1), p(bi, z1), p(bo, z1), p(ao, z1)}, {0, 0, 1}, 0);
    }
  };
  for (int r = 0; r < kRibs; ++r) {
    const float z = (static_cast<float>(r) + 0.5f) / kRibs;
    rib(z - kRibLength / 2, z + kRibLength / 2);
  }
  // Kerbs at the feet along the whole piece set its length, so the ribs of two pieces never
  // meet; low, they stay out of the camera's way.
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kHalfWidth;
    sink.box({x - 0.15f, kFoot, 0.0f}, {x + 0.15f, kFoot + 0.8f, 1.0f}, 0);
  }
  return toModel(std::move(sink.mesh), turn, scale, drop);
}

MeshData groundGrid(float size, float cell) {
  Sink sink(2);
  const float half = size / 2;
  sink.quad({glm::vec3(-half, 0, -half), glm::vec3(half, 0, -half), glm::vec3(half, 0, half), glm::vec3(-half, 0, half)},
            {0, 1, 0}, 0);
  const int lines = static_cast<int>(size / cell);
  constexpr float kLine = 0.35f;
  for (int i = 0; i <= lines; ++i) {
    const float at = -half + cell * static_cast<float>(i);
    // Lines along z sit a little lower than those across, so no two faces share a plane.
    sink.quad({glm::vec3(at - kLine, 0.15f, -half), glm::vec3(at + kLine, 0.15f, -half),
               glm::vec3(at + kLine, 0.15f, half), glm::vec3(at - kLine, 0.15f, half)},
              {0, 1, 0}, 1);
    sink.quad({glm::vec3(-half, 0.3f, at - kLine), glm::vec3(half, 0.3f, at - kLine),
               glm::vec3(half, 0.3f, at + kLine), glm::vec3(-half, 0.3f, at + kLine)},
              {0, 1, 0}, 1);
  }
  sink.mesh.recalculateBounds();
  return std::move(sink.mesh);
}

MeshData skyline(float width, float height) {
  Sink sink(1);
  const float half = width / 2;
  // Sky bands from a hot horizon to the night above, back to front at z 0.
  const std::array<float, 5> ys{-0.15f * height, 0.0f, 0.12f * height, 0.35f * height, height};
  const std::array<Color32, 5> colours{{{255, 60, 170, 255}, {255, 70, 160, 255}, {150, 40, 190, 255},
                                        {45, 20, 95, 255}, {16, 8, 40, 255}}};
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    const size_t base = sink.mesh.positions.size();
    sink.quad({glm::vec3(-half, ys[i], 0), glm::vec3(half, ys[i], 0), glm::vec3(half, ys[i + 1], 0),
               glm::vec3(-half, ys[i + 1], 0)},
              {0, 0, -1}, 0);
    for (size_t v = base; v < base + 4; ++v) sink.mesh.colors[v] = sink.mesh.positions[v].y < ys[i] + 0.01f ? colours[i] : colours[i + 1];
  }
  // Tower silhouettes just in front of the glow, their tops catching a rim of light.
  const Color32 dark{24, 10, 44, 255};
  const Color32 rim{255, 120, 220, 255};
  float x = -half;
  for (int i = 0; x < half; ++i) {
    const float w = width * (0.012f + 0.01f * static_cast<float>((i * 7) % 5));
    const float h = height * (0.05f + 0.045f * static_cast<float>((i * 13) % 7));
    const size_t base = sink.mesh.positions.size();
    sink.quad({glm::vec3(x, ys[0], -1), glm::vec3(x + w, ys[0], -1), glm::vec3(x + w, h, -1), glm::vec3(x, h, -1)},
              {0, 0, -1}, 0);
    for (size_t v = base; v < base + 4; ++v) sink.mesh.colors[v] = dark;
    const size_t top = sink.mesh.positions.size();
    sink.quad({glm::vec3(x, h, -1.5f), glm::vec3(x + w, h, -1.5f), glm::vec3(x + w, h + height * 0.006f, -1.5f),
               glm::vec3(x, h + height * 0.006f, -1.5f)},
              {0, 0, -1}, 0);
    for (size_t v = top; v < top + 4; ++v) sink.mesh.colors[v] = rim;
    x += w * 1.15f;
  }
  sink.mesh.recalculateBounds();
  return std::move(sink.mesh);
}

}  // namespace scenes::game
