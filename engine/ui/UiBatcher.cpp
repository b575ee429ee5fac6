#include "engine/ui/UiBatcher.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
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

std::vector<Canvas*> UiBatcher::drawRoots(const std::vector<Canvas*>& canvases) {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->rootCanvas().renderMode() == RenderMode::WorldSpace) continue;
    if (c->isRootCanvas() || c->overrideSorting()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->effectiveSortingOrder() < b->effectiveSortingOrder(); });
  return roots;
}

namespace {

// One pass over a canvas carrying the canvas-group alpha and the mask clip down the tree, so
// each graphic costs its own vertices and nothing per ancestor.
class Walk {
 public:
  Walk(std::vector<render::UiBatch>& out, size_t firstBatch, UiBatchStats& stats)
      : out_(out), firstBatch_(firstBatch), stats_(stats) {}

  void run(SceneObject& node, bool isRoot, float alpha, const std::optional<render::Rect>& clip) {
    if (!node.activeInHierarchy()) return;
    float own = 1.0f;
    bool ignoreParents = false;
    const Mask* mask = nullptr;
    bool clips = false;
    for (size_t i = 0; i < node.componentCount(); ++i) {
      Component* c = node.component(i);
      if (!isRoot) {
        if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
          return;  // drawn on its own
        }
      }
      if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->enabled()) {
        own *= std::clamp(group->alpha, 0.0f, 1.0f);
        ignoreParents = ignoreParents || group->ignoreParentGroups;
      } else if (auto* m = dynamic_cast<Mask*>(c); m && m->isActiveAndEnabled()) {
        mask = m;
        clips = true;
      } else if (auto* r = dynamic_cast<RectMask2D*>(c); r && r->isActiveAndEnabled()) {
        clips = true;
      }
    }
    const float here = ignoreParents ? own : alpha * own;
    for (size_t i = 0; i < node.componentCount(); ++i) {
      auto* g = dynamic_cast<Graphic*>(node.component(i));
      if (!g || !g->isActiveAndEnabled()) continue;
      g->setDepth(depth_++);
      if (mask && !mask->showMaskGraphic) continue;
      draw(*g, here, clip);
    }
    std::optional<render::Rect> inner = clip;
    if (clips) {
      if (const auto* rt = node.getComponent<RectTransform>()) {
        const render::Rect r = rt->screenRect();
        inner = clip ? intersectRects(*clip, r) : r;
      }
    }
    for (size_t i = 0; i < node.childCount(); ++i) run(*node.child(i), false, here, inner);
  }

 private:
  void draw(Graphic& g, float alpha, const std::optional<render::Rect>& clip) {
    if (alpha <= 0.0f) return;
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    const UiMesh& mesh = g.mesh();
    if (mesh.indices.empty()) return;
    const render::TextureRef texture = g.mainTexture();
    const bool merge = out_.size() > firstBatch_ && out_.back().texture == texture && sameClip(out_.back().clip, clip);
    if (!merge) {
      out_.emplace_back();
      out_.back().texture = texture;
      out_.back().clip = clip;
    }
    render::UiBatch& batch = out_.back();
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    const glm::mat4& toWorld = g.transform().localToWorld();
    const Color tint = g.tint();
    const bool plain = tint == Color::white() && alpha >= 1.0f;
    for (const UiVertex& v : mesh.vertices) {
      const glm::vec4 p = toWorld * glm::vec4(v.position, 1.0f);
      batch.vertices.push_back({glm::vec2(p), v.uv, plain ? v.color : shade(v.color, tint, alpha)});
    }
    for (std::uint32_t i : mesh.indices) batch.indices.push_back(base + i);
    ++stats_.graphics;
    stats_.vertices += mesh.vertices.size();
  }

  std::vector<render::UiBatch>& out_;
  size_t firstBatch_;
  UiBatchStats& stats_;
  int depth_ = 0;
};

}  // namespace

UiBatchStats UiBatcher::build(World& world, std::vector<render::UiBatch>& out) {
  return build(world.findAll<Canvas>(), out);
}

UiBatchStats UiBatcher::build(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out) {
  UiBatchStats stats;
  const size_t firstBatch = out.size();
  for (Canvas* canvas : drawRoots(canvases)) {
    ++stats.canvases;
    SceneObject& root = canvas->object();
    // A nested canvas starts from what its ancestors' groups and masks make of it.
    const float alpha = root.parent() ? CanvasGroup::evaluate(*root.parent()).alpha : 1.0f;
    Walk(out, firstBatch, stats).run(root, true, alpha, clipRectFor(root));
  }
  stats.batches = static_cast<int>(out.size() - firstBatch);
  return stats;
}

}  // namespace engine::ui
