#include "engine/ui/UiBatcher.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace engine::ui {

namespace {
bool sameClip(const std::optional<render::Rect>& a, const std::optional<render::Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

Color32 shade(Color32 c, const Color& tint, float alpha) {
  const Color f = Color::from32(c) * tint;
  return Color{f.r, f.g, f.b, f.a * alpha}.to32();
}
}  // namespace

std::vector<Canvas*> UiBatcher::drawRoots(World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.findAll<Canvas>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->rootCanvas().renderMode() == RenderMode::WorldSpace) continue;
    if (c->isRootCanvas() || c->overrideSorting()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->effectiveSortingOrder() < b->effectiveSortingOrder(); });
  return roots;
}

UiBatchStats UiBatcher::build(World& world, std::vector<render::UiBatch>& out) {
  UiBatchStats stats;
  const size_t firstBatch = out.size();
  for (Canvas* canvas : drawRoots(world)) {
    ++stats.canvases;
    collectGraphics(*canvas, graphics_);
    for (Graphic* g : graphics_) {
      const Mask* mask = g->getComponent<Mask>();
      if (mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic) continue;
      const UiMesh& mesh = g->mesh();
      if (mesh.indices.empty()) continue;
      const float alpha = CanvasGroup::evaluate(g->object()).alpha;
      if (alpha <= 0.0f) continue;
      const render::TextureRef texture = g->mainTexture();
      const std::optional<render::Rect> clip = clipRectFor(g->object());
      if (clip && (clip->width <= 0 || clip->height <= 0)) continue;

      bool merge = out.size() > firstBatch && out.back().texture == texture && sameClip(out.back().clip, clip);
      if (!merge) {
        out.emplace_back();
        out.back().texture = texture;
        out.back().clip = clip;
      }
      render::UiBatch& batch = out.back();
      const auto base = static_cast<std::uint32_t>(batch.vertices.size());
      const glm::mat4& toWorld = g->transform().localToWorld();
      const Color tint = g->tint();
      for (const UiVertex& v : mesh.vertices) {
        const glm::vec4 p = toWorld * glm::vec4(v.position, 1.0f);
        batch.vertices.push_back({glm::vec2(p), v.uv, shade(v.color, tint, alpha)});
      }
      for (std::uint32_t i : mesh.indices) batch.indices.push_back(base + i);
      ++stats.graphics;
      stats.vertices += mesh.vertices.size();
    }
  }
  stats.batches = static_cast<int>(out.size() - firstBatch);
  return stats;
}

}  // namespace engine::ui
