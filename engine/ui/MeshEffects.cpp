/*
 * Rewrites a graphic's mesh as a triangle stream with tinted, shifted copies placed ahead of the
 * original vertices. Setters only store a value and request a rebuild; the vertices change when
 * modifyMesh() runs.
 */
#include "engine/ui/MeshEffects.h"

#include <algorithm>

namespace engine::ui {

void BaseMeshEffect::setVerticesDirty() const {
  if (Graphic* g = graphic()) g->setVerticesDirty();
}

void Shadow::setEffectColor(Color color) {
  effectColor_ = color;
  setVerticesDirty();
}
void Shadow::setEffectDistance(glm::vec2 distance) {
  effectDistance_ = distance;
  setVerticesDirty();
}
void Shadow::setUseGraphicAlpha(bool on) {
  useGraphicAlpha_ = on;
  setVerticesDirty();
}

void Shadow::applyShadow(std::vector<UiVertex>& vertices, Color32 color, size_t start, size_t end, float x, float y,
                         bool useGraphicAlpha) {
  end = std::min(end, vertices.size());
  if (start >= end) return;
  vertices.reserve(vertices.size() + (end - start));
  for (size_t i = start; i < end; ++i) {
    // Copied out first because push_back may touch the storage that vertices[i] lives in.
    UiVertex v = vertices[i];
    vertices.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // vertices[i] still holds the original colour here. Alphas of 128 and 128 give 16384 / 255 =
    // 64.
    if (useGraphicAlpha) c.a = static_cast<std::uint8_t>((c.a * vertices[i].color.a) / 255);
    v.color = c;
    vertices[i] = v;
  }
}

void Shadow::modifyMesh(UiMesh& mesh) {
  if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
  std::vector<UiVertex> stream = mesh.triangleStream();
  applyShadow(stream, effectColor_.to32(), 0, stream.size(), effectDistance_.x, effectDistance_.y, useGraphicAlpha_);
  mesh.setTriangleStream(stream);
}

void Outline::modifyMesh(UiMesh& mesh) {
  if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
  std::vector<UiVertex> stream = mesh.triangleStream();
  const size_t n = stream.size();
  stream.reserve(n * 5);
  const Color32 c = effectColor().to32();
  const glm::vec2 d = effectDistance();
  const bool alpha = useGraphicAlpha();
  // Each call leaves the untouched original in the last block, which the next call shifts. With n
  // = 6 the ranges start at 0, 6, 12 and 18, and the original ends at 24 to 29.
  applyShadow(stream, c, 0, n, d.x, d.y, alpha);
  applyShadow(stream, c, n, 2 * n, d.x, -d.y, alpha);
  applyShadow(stream, c, 2 * n, 3 * n, -d.x, d.y, alpha);
  applyShadow(stream, c, 3 * n, 4 * n, -d.x, -d.y, alpha);
  mesh.setTriangleStream(stream);
}

}  // namespace engine::ui
