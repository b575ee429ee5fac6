/*
 * Recolours a built UI mesh in one of two ways, chosen by isMid in modifyMesh. The band path
 * rewrites vertices and indices quad by quad, while the linear path flattens the mesh to a
 * triangle stream, recolours each vertex by its position and stores the stream back. Both build
 * their result in scratch_.
 */
#include "core/ui/Gradint.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdint>

using engine::ui::UiMesh;
using engine::ui::UiVertex;

namespace {

UiVertex halfway(const UiVertex& a, const UiVertex& b, engine::Color32 color) {
  UiVertex v;
  v.position = (a.position + b.position) * 0.5f;
  v.uv = (a.uv + b.uv) * 0.5f;
  v.color = color;
  return v;
}

engine::Color32 blend(engine::Color32 start, const engine::Color& end, float t) {
  const engine::Color s = engine::Color::from32(start);
  return engine::Color{s.r + (end.r - s.r) * t, s.g + (end.g - s.g) * t, s.b + (end.b - s.b) * t,
                       s.a + (end.a - s.a) * t}
      .to32();
}

}  // namespace

void Gradint::modifyMesh(UiMesh& mesh) {
  if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
  if (isMid) {
    centreBand(mesh);
  } else {
    linear(mesh);
  }
}

void Gradint::centreBand(UiMesh& mesh) {
  const size_t n = mesh.vertexCount();
  if (n % 4 != 0) {
    // Warns once per component, since every rebuild of the same mesh would otherwise log again.
    if (!warnedShape_) {
      engine::log::warn("ui", "{}: gradient band needs whole quads, mesh of {} vertices left as it is",
                        object().name(), n);
      warnedShape_ = true;
    }
    return;
  }
  const engine::Color32 mid = color.to32();
  scratch_.clear();
  scratch_.reserve(n / 4 * 6);
  for (size_t q = 0; q < n; q += 4) {
    const UiVertex& bl = mesh.vertices[q];
    const UiVertex& tl = mesh.vertices[q + 1];
    const UiVertex& tr = mesh.vertices[q + 2];
    const UiVertex& br = mesh.vertices[q + 3];
    // In each new group of six, base + 2 is the top midpoint and base + 5 the bottom one; the
    // index loop below relies on this order.
    scratch_.insert(scratch_.end(), {bl, tl, halfway(tl, tr, mid), tr, br, halfway(br, bl, mid)});
  }
  // The old vertices end up in scratch_, whose storage serves the next rebuild. The indices must
  // be rebuilt, as they still count four vertices per quad.
  mesh.vertices.swap(scratch_);
  mesh.indices.clear();
  mesh.indices.reserve(n / 4 * 12);
  for (std::uint32_t base = 0; base < mesh.vertices.size(); base += 6) {
    mesh.addTriangle(base, base + 1, base + 2);
    mesh.addTriangle(base, base + 2, base + 5);
    mesh.addTriangle(base + 2, base + 3, base + 4);
    mesh.addTriangle(base + 2, base + 4, base + 5);
  }
}

void Gradint::linear(UiMesh& mesh) {
  std::vector<UiVertex>& stream = scratch_;
  mesh.triangleStream(stream);
  if (stream.empty()) return;
  const int axis = mDirection == Direction::Vertical ? 1 : 0;
  float lo = stream.front().position[axis];
  float hi = lo;
  for (const UiVertex& v : stream) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  // Copied before the loop, which overwrites the first vertex's colour too.
  const engine::Color32 start = stream.front().color;
  const float extent = hi - lo;
  for (UiVertex& v : stream) {
    // With lo 10 and hi 30, a vertex at 15 gets t = 0.25; zero extent gives 0 instead of a
    // division by zero.
    const float t = extent > 0.0f ? std::clamp((v.position[axis] - lo) / extent, 0.0f, 1.0f) : 0.0f;
    v.color = blend(start, color, t);
  }
  mesh.setTriangleStream(stream);
}
