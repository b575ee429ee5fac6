/*
 * Builds its layers by calling applyShadow twice over one growing triangle list. The setters
 * ignore near-equal values and otherwise request a rebuild; modifyMesh does the work in a list
 * borrowed from ListPool and handed back at the end.
 */
#include "core/ui/OutLineText.h"

#include "core/pool/ListPool.h"

#include <utility>

namespace {
// Compared with squared differences, so it stands for a distance of 1e-5.
constexpr float kSameValue = 1e-10f;

float squaredDifference(const engine::Color& a, const engine::Color& b) {
  const float r = a.r - b.r;
  const float g = a.g - b.g;
  const float bl = a.b - b.b;
  const float al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}
}  // namespace

void OutLineText::SetColor(engine::Color value) {
  if (squaredDifference(color, value) < kSameValue) return;
  color = value;
  SetVerticesDirty();
}

void OutLineText::SetDistance(glm::vec2 value) {
  const glm::vec2 d = distance - value;
  if (d.x * d.x + d.y * d.y < kSameValue) return;
  distance = value;
  SetVerticesDirty();
}

void OutLineText::modifyMesh(engine::ui::UiMesh& mesh) {
  if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
  using Pool = Vantor::ListPool<engine::ui::UiVertex>;
  Pool::List vertices = Pool::Get(static_cast<int>(mesh.indexCount() * 3));
  mesh.triangleStream(*vertices);
  const size_t n = vertices->size();
  const glm::vec2 base = effectDistance();
  applyShadow(*vertices, effectColor().to32(), 0, n, base.x, base.y, useGraphicAlpha());
  // Starts where the first layer ended: with n = 6 the first call covers vertices 0 to 5, this one
  // 6 to 11, and the list ends at 18.
  applyShadow(*vertices, color.to32(), n, 2 * n, distance.x, distance.y, useGraphicAlpha());
  mesh.setTriangleStream(*vertices);
  Pool::Release(std::move(vertices));
}
