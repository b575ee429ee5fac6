#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui::image_mesh {

namespace {

glm::vec2 uvAt(const render::Rect& rect, const render::Rect& uv, glm::vec2 p) {
  const glm::vec2 t((rect.width != 0 ? (p.x - rect.x) / rect.width : 0.0f),
                    (rect.height != 0 ? (p.y - rect.y) / rect.height : 0.0f));
  return uv.min() + t * uv.size();
}

void addPolygonQuad(UiMesh& mesh, const std::array<glm::vec2, 4>& p, const render::Rect& rect, const render::Rect& uv,
                    Color32 color) {
  std::array<UiVertex, 4> q;
  for (size_t i = 0; i < 4; ++i) q[i] = UiVertex{glm::vec3(p[i], 0.0f), uvAt(rect, uv, p[i]), color};
  mesh.addQuad(q);
}

// Directions in clockwise order (y up): down, left, up, right.
constexpr glm::vec2 kDirs[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};

// From `pivot` to the rectangle's edge along a direction.
glm::vec2 reach(const render::Rect& r, glm::vec2 pivot, int dir) {
  const glm::vec2 d = kDirs[dir];
  if (d.x < 0) return {r.x, pivot.y};
  if (d.x > 0) return {r.xMax(), pivot.y};
  if (d.y < 0) return {pivot.x, r.y};
  return {pivot.x, r.yMax()};
}

// The part of the parallelogram C, A, A+B-C, B swept from edge CA towards CB by `amount` of the
// way (angles in the parallelogram's own unit square), as one quad.
void sweep(UiMesh& mesh, glm::vec2 c, glm::vec2 a, glm::vec2 b, float amount, const render::Rect& rect,
           const render::Rect& uv, Color32 color) {
  if (amount <= 0.0f) return;
  const glm::vec2 e1 = a - c, e2 = b - c;
  const glm::vec2 o = c + e1 + e2;
  const float angle = std::clamp(amount, 0.0f, 1.0f) * std::numbers::pi_v<float> * 0.5f;
  const float s = std::cos(angle), t = std::sin(angle);
  if (t <= s) {
    const glm::vec2 p = c + e1 + e2 * (t / s);
    addPolygonQuad(mesh, {c, a, p, p}, rect, uv, color);
  } else {
    const glm::vec2 p = c + e1 * (s / t) + e2;
    addPolygonQuad(mesh, {c, a, o, p}, rect, uv, color);
  }
}

// Sweeps `count` quarter turns around `pivot` starting along direction `start`.
void radial(UiMesh& mesh, const render::Rect& rect, const render::Rect& uv, glm::vec2 pivot, int start, int count,
            bool clockwise, float amount, Color32 color) {
  const int step = clockwise ? 1 : 3;
  for (int i = 0; i < count; ++i) {
    const int d1 = (start + step * i) % 4;
    const int d2 = (d1 + step) % 4;
    const float part = std::clamp(amount * static_cast<float>(count) - static_cast<float>(i), 0.0f, 1.0f);
    sweep(mesh, pivot, reach(rect, pivot, d1), reach(rect, pivot, d2), part, rect, uv, color);
  }
}

}  // namespace

void simple(UiMesh& mesh, const render::Rect& rect, const render::Rect& uv, Color32 color) {
  mesh.addRect(rect.min(), rect.max(), uv.min(), uv.max(), color);
}

void sliced(UiMesh& mesh, const std::array<float, 4>& xs, const std::array<float, 4>& ys, const std::array<float, 4>& us,
            const std::array<float, 4>& vs, bool fillCenter, Color32 color) {
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter && x == 1 && y == 1) continue;
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;  // an empty border
      mesh.addRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
  }
}

void tiled(UiMesh& mesh, const render::Rect& rect, glm::vec2 tile, const render::Rect& uv, Color32 color) {
  if (tile.x <= 0 || tile.y <= 0 || rect.width <= 0 || rect.height <= 0) return;
  // Far more tiles than a screen holds means a tiny sprite; stretch it rather than flood the mesh.
  if ((rect.width / tile.x) * (rect.height / tile.y) > 4096.0f) {
    simple(mesh, rect, uv, color);
    return;
  }
  for (float y = rect.y; y < rect.yMax() - 1e-4f; y += tile.y) {
    const float y1 = std::min(y + tile.y, rect.yMax());
    const float vFrac = (y1 - y) / tile.y;
    for (float x = rect.x; x < rect.xMax() - 1e-4f; x += tile.x) {
      const float x1 = std::min(x + tile.x, rect.xMax());
      const float uFrac = (x1 - x) / tile.x;
      mesh.addRect({x, y}, {x1, y1}, uv.min(), {uv.x + uv.width * uFrac, uv.y + uv.height * vFrac}, color);
    }
  }
}

void filled(UiMesh& mesh, const render::Rect& rect, const render::Rect& uv, Image::FillMethod method, int origin,
            bool clockwise, float amount, Color32 color) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  origin = std::max(origin, 0);
  switch (method) {
    case Image::FillMethod::Horizontal: {
      const float w = rect.width * amount;
      const float x0 = origin == Image::Right ? rect.xMax() - w : rect.x;
      const glm::vec2 lo(x0, rect.y), hi(x0 + w, rect.yMax());
      mesh.addRect(lo, hi, uvAt(rect, uv, lo), uvAt(rect, uv, hi), color);
      return;
    }
    case Image::FillMethod::Vertical: {
      const float h = rect.height * amount;
      const float y0 = origin == Image::Top ? rect.yMax() - h : rect.y;
      const glm::vec2 lo(rect.x, y0), hi(rect.xMax(), y0 + h);
      mesh.addRect(lo, hi, uvAt(rect, uv, lo), uvAt(rect, uv, hi), color);
      return;
    }
    case Image::FillMethod::Radial90: {
      // Pivot corner and the clockwise starting direction from it.
      static constexpr int kStart[4] = {2, 3, 0, 1};  // BL: up, TL: right, TR: down, BR: left
      const int corner = origin % 4;
      const glm::vec2 pivot = corner == Image::BottomLeft ? rect.min()
                              : corner == Image::TopLeft  ? glm::vec2(rect.x, rect.yMax())
                              : corner == Image::TopRight ? rect.max()
                                                          : glm::vec2(rect.xMax(), rect.y);
      const int start = clockwise ? kStart[corner] : (kStart[corner] + 1) % 4;
      radial(mesh, rect, uv, pivot, start, 1, clockwise, amount, color);
      return;
    }
    case Image::FillMethod::Radial180: {
      // The origin edge's outward direction; the sweep starts a quarter turn after it.
      static constexpr int kEdge[4] = {0, 1, 2, 3};  // bottom: down, left: left, top: up, right: right
      const int edge = kEdge[origin % 4];
      const glm::vec2 c = rect.min() + rect.size() * 0.5f;
      const glm::vec2 pivot = reach(rect, c, edge);
      const int start = clockwise ? (edge + 1) % 4 : (edge + 3) % 4;
      radial(mesh, rect, uv, pivot, start, 2, clockwise, amount, color);
      return;
    }
    case Image::FillMethod::Radial360: {
      static constexpr int kEdge[4] = {0, 3, 2, 1};  // bottom, right, top, left
      const glm::vec2 c = rect.min() + rect.size() * 0.5f;
      radial(mesh, rect, uv, c, kEdge[origin % 4], 4, clockwise, amount, color);
      return;
    }
  }
}

render::Rect fitAspect(const render::Rect& rect, float aspect) {
  if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  render::Rect out = rect;
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x += (rect.width - out.width) * 0.5f;
  } else {
    out.height = rect.width / aspect;
    out.y += (rect.height - out.height) * 0.5f;
  }
  return out;
}

}  // namespace engine::ui::image_mesh
