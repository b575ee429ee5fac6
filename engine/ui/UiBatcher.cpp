#include "engine/ui/UiBatcher.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRoles.h"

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

// A graphic's mesh in screen pixels, its indices offset by `base`.
void emit(const UiMesh& mesh, const glm::mat4& toWorld, const Color& tint, float alpha, render::UiVertex* vertices,
          std::uint32_t* indices, std::uint32_t base) {
  const bool plain = tint == Color::white() && alpha >= 1.0f;
  for (const UiVertex& v : mesh.vertices) {
    const glm::vec4 p = toWorld * glm::vec4(v.position, 1.0f);
    *vertices++ = {glm::vec2(p), v.uv, plain ? v.color : shade(v.color, tint, alpha)};
  }
  for (std::uint32_t i : mesh.indices) *indices++ = base + i;
}
}  // namespace

std::vector<Canvas*> UiBatcher::drawRoots(const std::vector<Canvas*>& canvases) {
  std::vector<Canvas*> roots;
  drawRoots(canvases, roots);
  return roots;
}

void UiBatcher::drawRoots(const std::vector<Canvas*>& canvases, std::vector<Canvas*>& roots) {
  roots.clear();
  for (Canvas* c : canvases) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->rootCanvas().renderMode() == RenderMode::WorldSpace) continue;
    if (c->isRootCanvas() || c->overrideSorting()) roots.push_back(c);
  }
  // Ties keep their order. An insertion sort: a handful of canvases, and unlike std::stable_sort
  // it needs no buffer, so a frame does not allocate here.
  for (size_t i = 1; i < roots.size(); ++i) {
    for (size_t j = i; j > 0 && roots[j]->effectiveSortingOrder() < roots[j - 1]->effectiveSortingOrder(); --j) {
      std::swap(roots[j], roots[j - 1]);
    }
  }
}

namespace {

// One pass over a canvas carrying the canvas-group alpha and the mask clip down the tree, so
// each graphic costs its own vertices and nothing per ancestor. It notes what it met in `kept`.
class Walk {
 public:
  Walk(UiBatcher::Kept& kept, std::vector<render::UiBatch>& spare) : kept_(kept), spare_(spare) {}

  void run(SceneObject& node, bool isRoot, float alpha, const std::optional<render::Rect>& clip) {
    if (!node.activeInHierarchy()) return;
    float own = 1.0f;
    bool ignoreParents = false;
    const Mask* mask = nullptr;
    bool clips = false;
    for (size_t i = 0; i < node.componentCount(); ++i) {
      Component* c = node.component(i);
      if (!isRoot) {
        if (auto* nested = componentCast<Canvas>(c); nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
          return;  // drawn on its own
        }
      }
      if (auto* group = componentCast<CanvasGroup>(c); group && group->enabled()) {
        own *= std::clamp(group->alpha, 0.0f, 1.0f);
        ignoreParents = ignoreParents || group->ignoreParentGroups;
        kept_.groups.push_back({group, group->alpha, group->ignoreParentGroups});
      } else if (auto* m = componentCast<Mask>(c); m && m->isActiveAndEnabled()) {
        mask = m;
        clips = true;
        kept_.masks.push_back({m, m->showMaskGraphic});
      } else if (auto* r = uiCast<RectMask2D>(c); r && r->isActiveAndEnabled()) {
        clips = true;
      }
    }
    const float here = ignoreParents ? own : alpha * own;
    for (size_t i = 0; i < node.componentCount(); ++i) {
      auto* g = uiCast<Graphic>(node.component(i));
      if (!g || !g->isActiveAndEnabled()) continue;
      g->setDepth(depth_++);
      draw(*g, here, clip, mask && !mask->showMaskGraphic);
    }
    std::optional<render::Rect> inner = clip;
    if (clips) {
      if (const auto* rt = node.getComponent<RectTransform>()) {
        const render::Rect r = rt->screenRect();
        inner = clip ? intersectRects(*clip, r) : r;
        kept_.clips.push_back({rt, rt->revision(), rt->transform().localToWorld()});
      }
    }
    for (size_t i = 0; i < node.childCount(); ++i) run(*node.child(i), false, here, inner);
  }

 private:
  void draw(Graphic& g, float alpha, const std::optional<render::Rect>& clip, bool maskHidden) {
    UiBatcher::DrawnGraphic& drawn = kept_.graphics.emplace_back();
    drawn.graphic = &g;
    drawn.toWorld = g.transform().localToWorld();
    drawn.tint = g.shownTint();
    drawn.alpha = alpha;
    drawn.hidden = maskHidden || alpha <= 0.0f || (clip && (clip->width <= 0 || clip->height <= 0));
    if (drawn.hidden) return;
    const UiMesh& mesh = g.mesh();
    if (mesh.indices.empty()) return;
    std::vector<render::UiBatch>& out = kept_.batches;
    const render::TextureRef texture = g.mainTexture();
    const bool merge = !out.empty() && out.back().texture == texture && sameClip(out.back().clip, clip);
    if (!merge) {
      if (spare_.empty()) {
        out.emplace_back();
      } else {
        out.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      out.back().texture = texture;
      out.back().clip = clip;
    }
    render::UiBatch& batch = out.back();
    drawn.drawn = true;
    drawn.batch = out.size() - 1;
    drawn.firstVertex = batch.vertices.size();
    drawn.vertexCount = mesh.vertices.size();
    drawn.firstIndex = batch.indices.size();
    drawn.indexCount = mesh.indices.size();
    batch.vertices.resize(drawn.firstVertex + drawn.vertexCount);
    batch.indices.resize(drawn.firstIndex + drawn.indexCount);
    emit(mesh, drawn.toWorld, drawn.tint, alpha, batch.vertices.data() + drawn.firstVertex,
         batch.indices.data() + drawn.firstIndex, static_cast<std::uint32_t>(drawn.firstVertex));
    ++kept_.stats.graphics;
    kept_.stats.vertices += mesh.vertices.size();
  }

  UiBatcher::Kept& kept_;
  std::vector<render::UiBatch>& spare_;
  int depth_ = 0;
};

}  // namespace

UiBatchStats UiBatcher::build(World& world, std::vector<render::UiBatch>& out) {
  return build(world.findAll<Canvas>(), out);
}

UiBatchStats UiBatcher::build(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out) {
  update(canvases);
  out.insert(out.end(), kept_.batches.begin(), kept_.batches.end());
  return kept_.stats;
}

UiBatchStats UiBatcher::buildReusing(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out) {
  update(canvases);
  out.resize(kept_.batches.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const render::UiBatch& from = kept_.batches[i];
    render::UiBatch& to = out[i];
    to.vertices.assign(from.vertices.begin(), from.vertices.end());
    to.indices.assign(from.indices.begin(), from.indices.end());
    to.texture = from.texture;
    to.clip = from.clip;
  }
  return kept_.stats;
}

void UiBatcher::update(const std::vector<Canvas*>& canvases) {
  drawRoots(canvases, drawRoots_);
  roots_.clear();
  for (Canvas* canvas : drawRoots_) {
    SceneObject& root = canvas->object();
    // A nested canvas starts from what its ancestors' groups and masks make of it.
    const float alpha = root.parent() ? CanvasGroup::evaluate(*root.parent()).alpha : 1.0f;
    roots_.push_back({canvas, canvas->effectiveSortingOrder(), alpha, clipRectFor(root)});
  }
  const uint64_t revision = drawRoots_.empty() ? 0 : drawRoots_.front()->world().uiRevision();

  if (!kept_.valid || kept_.revision != revision || kept_.roots != roots_ || !unchangedAround()) {
    kept_.revision = revision;
    rebuild();
  } else {
    lastReuse_ = Reuse::Kept;
    for (DrawnGraphic& drawn : kept_.graphics) {
      const Graphic& g = *drawn.graphic;
      const bool moved = g.shownTint() != drawn.tint || g.transform().localToWorld() != drawn.toWorld;
      if (!moved && !g.needsRebuild()) continue;
      if (!patch(drawn)) {
        rebuild();
        break;
      }
      lastReuse_ = Reuse::Patched;
    }
  }
}

bool UiBatcher::unchangedAround() const {
  for (const SeenGroup& seen : kept_.groups) {
    if (seen.group->alpha != seen.alpha || seen.group->ignoreParentGroups != seen.ignoreParents) return false;
  }
  for (const SeenMask& seen : kept_.masks) {
    if (seen.mask->showMaskGraphic != seen.showGraphic) return false;
  }
  for (const SeenClip& seen : kept_.clips) {
    if (seen.rect->revision() != seen.revision || seen.rect->transform().localToWorld() != seen.toWorld) return false;
  }
  return true;
}

bool UiBatcher::patch(DrawnGraphic& drawn) {
  Graphic& g = *drawn.graphic;
  drawn.toWorld = g.transform().localToWorld();
  drawn.tint = g.shownTint();
  if (drawn.hidden) {
    // Not drawn whatever it holds; its mesh is built when it shows again.
    return true;
  }
  const UiMesh& mesh = g.mesh();
  if (!drawn.drawn) return mesh.indices.empty();
  render::UiBatch& batch = kept_.batches[drawn.batch];
  if (mesh.vertices.size() != drawn.vertexCount || mesh.indices.size() != drawn.indexCount ||
      !(g.mainTexture() == batch.texture)) {
    return false;
  }
  emit(mesh, drawn.toWorld, drawn.tint, drawn.alpha, batch.vertices.data() + drawn.firstVertex,
       batch.indices.data() + drawn.firstIndex, static_cast<std::uint32_t>(drawn.firstVertex));
  return true;
}

void UiBatcher::rebuild() {
  lastReuse_ = Reuse::Rebuilt;
  kept_.valid = true;
  kept_.roots = roots_;
  kept_.graphics.clear();
  kept_.groups.clear();
  kept_.masks.clear();
  kept_.clips.clear();
  for (render::UiBatch& batch : kept_.batches) {
    batch.vertices.clear();
    batch.indices.clear();
    spare_.push_back(std::move(batch));
  }
  kept_.batches.clear();
  kept_.stats = {};
  for (const Root& root : roots_) {
    ++kept_.stats.canvases;
    Walk(kept_, spare_).run(root.canvas->object(), true, root.alpha, root.clip);  // depths count per canvas
  }
  kept_.stats.batches = static_cast<int>(kept_.batches.size());
}

}  // namespace engine::ui
