/*
 * Turns screen-space canvases into vertex and index batches, redoing as little as possible from
 * frame to frame. An update picks the canvases to draw, compares them with the last frame's, then
 * keeps, patches or rebuilds each one. A rebuild walks the canvas's tree and records both the
 * batches and the state they came from; a patch rewrites one graphic in the canvas's batches and
 * in the joined list. Joining comes last, and its recorded placements are what the next frame's
 * patches write through.
 */
#include "engine/ui/UiBatcher.h"

#include "engine/core/StableInsertionSort.h"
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
  // Once both sides agree on having a value, testing a alone makes both dereferences valid.
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

Color32 shade(Color32 c, const Color& tint, float alpha) {
  const Color f = Color::from32(c) * tint;
  return Color{f.r, f.g, f.b, f.a * alpha}.to32();
}

// A graphic's mesh in screen pixels, its indices offset by `base`.
void emit(const UiMesh& mesh, const glm::mat4& toWorld, const Color& tint, float alpha, render::UiVertex* vertices,
          std::uint32_t* indices, std::uint32_t base) {
  // With a white tint and full alpha the vertex colours pass through untouched, sparing each one
  // the trip through float.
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
    // The render mode is asked of the root canvas, so a nested canvas follows its root.
    if (c->rootCanvas().renderMode() == RenderMode::WorldSpace) continue;
    if (c->isRootCanvas() || c->overrideSorting()) roots.push_back(c);
  }
  // Ties keep their order.
  stableInsertionSort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->effectiveSortingOrder() < b->effectiveSortingOrder();
  });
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
      const unsigned roles = uiRolesOf(*c);
      if ((roles & (kCanvas | kCanvasGroup | kMask | kRectMask2D)) == 0) continue;
      if (!isRoot && (roles & kCanvas) != 0) {
        // The same test by which drawRoots lists a nested canvas, so its subtree is not drawn a
        // second time here.
        if (auto* nested = static_cast<Canvas*>(c); nested->isActiveAndEnabled() && nested->overrideSorting()) {
          return;  // drawn on its own
        }
      }
      if (auto* group = uiCast<CanvasGroup>(c); group && group->enabled()) {
        own *= std::clamp(group->alpha, 0.0f, 1.0f);
        ignoreParents = ignoreParents || group->ignoreParentGroups;
        // The raw alpha is noted, not the clamped one, because unchangedAround compares it with
        // the group's field directly.
        kept_.groups.push_back({group, group->alpha, group->ignoreParentGroups});
      } else if (auto* m = uiCast<Mask>(c); m && m->isActiveAndEnabled()) {
        mask = m;
        clips = true;
        kept_.masks.push_back({m, m->showMaskGraphic});
      } else if (auto* r = uiCast<RectMask2D>(c); r && r->isActiveAndEnabled()) {
        clips = true;
      }
    }
    // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its parents.
    const float here = ignoreParents ? own : alpha * own;
    // A second pass, so that a group or mask counts for a graphic on the same object whichever
    // component comes first.
    for (size_t i = 0; i < node.componentCount(); ++i) {
      auto* g = uiCast<Graphic>(node.component(i));
      if (!g || !g->isActiveAndEnabled()) continue;
      g->setDepth(depth_++);
      // The object's own graphic gets the clip from above; its own mask narrows only the children.
      draw(*g, here, clip, mask && !mask->showMaskGraphic);
    }
    std::optional<render::Rect> inner = clip;
    if (clips) {
      if (const auto* rt = uiComponent<RectTransform>(node)) {
        const render::Rect r = rt->screenRect();
        // Nested masks can only shrink the clip, as each one is intersected with what it
        // inherited.
        inner = clip ? intersectRects(*clip, r) : r;
        kept_.clips.push_back({rt, rt->revision(), rt->transform().localToWorld()});
      }
    }
    for (size_t i = 0; i < node.childCount(); ++i) run(*node.child(i), false, here, inner);
  }

 private:
  void draw(Graphic& g, float alpha, const std::optional<render::Rect>& clip, bool maskHidden) {
    // Draws nothing whatever it holds, and what could show it again (a group's alpha, a mask, a
    // clip) rebuilds the canvas: it is not kept, so neither this walk nor the frames after read
    // it. Pages kept open but faded out hold most of a canvas's graphics.
    if (maskHidden || alpha <= 0.0f || (clip && (clip->width <= 0 || clip->height <= 0))) return;
    // Recorded before the empty-mesh test, so that refresh keeps watching a graphic with nothing
    // to draw and notices when it gains triangles.
    UiBatcher::DrawnGraphic& drawn = kept_.graphics.emplace_back();
    drawn.graphic = &g;
    drawn.worldVersion = g.transform().worldVersion();
    drawn.tint = g.shownTint();
    drawn.alpha = alpha;
    const UiMesh& mesh = g.mesh();
    if (mesh.indices.empty()) return;
    std::vector<render::UiBatch>& out = kept_.batches;
    // Only the last batch is a candidate. Joining an earlier one with the same texture would draw
    // this graphic beneath those in between.
    const bool merge =
        !out.empty() && out.back().texture.id() == g.mainTextureId() && sameClip(out.back().clip, clip);
    if (!merge) {
      if (spare_.empty()) {
        out.emplace_back();
      } else {
        out.push_back(std::move(spare_.back()));
        spare_.pop_back();
      }
      out.back().texture = g.mainTexture();
      out.back().clip = clip;
    }
    render::UiBatch& batch = out.back();
    drawn.drawn = true;
    // Positions are kept as offsets, not pointers, since these vectors may reallocate as later
    // graphics are added.
    drawn.batch = out.size() - 1;
    drawn.firstVertex = batch.vertices.size();
    drawn.vertexCount = mesh.vertices.size();
    drawn.firstIndex = batch.indices.size();
    drawn.indexCount = mesh.indices.size();
    batch.vertices.resize(drawn.firstVertex + drawn.vertexCount);
    batch.indices.resize(drawn.firstIndex + drawn.indexCount);
    // Indices count from the start of the batch: a graphic placed after 8 vertices has its index 2
    // written as 10.
    emit(mesh, g.transform().localToWorld(), drawn.tint, alpha, batch.vertices.data() + drawn.firstVertex,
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
  out.insert(out.end(), joined_.begin(), joined_.end());
  return stats_;
}

UiBatchStats UiBatcher::buildReusing(const std::vector<Canvas*>& canvases, std::vector<render::UiBatch>& out) {
  update(canvases);
  out.resize(joined_.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const render::UiBatch& from = joined_[i];
    render::UiBatch& to = out[i];
    // Assigning into the existing vectors reuses their capacity, where copying the whole list anew
    // would allocate.
    to.vertices.assign(from.vertices.begin(), from.vertices.end());
    to.indices.assign(from.indices.begin(), from.indices.end());
    to.texture = from.texture;
    to.clip = from.clip;
  }
  return stats_;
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
  // Which canvases are drawn, and in what order, decides where each one's walk stops: any
  // change there rebuilds them all.
  bool sameRoots = kept_.size() == roots_.size();
  // The size test comes first and stops the loop from running, so kept_ is not indexed past its
  // end.
  for (size_t i = 0; sameRoots && i < roots_.size(); ++i) sameRoots = kept_[i].valid && kept_[i].root == roots_[i];
  if (!sameRoots) {
    for (Kept& kept : kept_) kept.valid = false;
    kept_.resize(roots_.size());
  }
  lastReuse_ = Reuse::Kept;
  for (size_t i = 0; i < roots_.size(); ++i) {
    // Set before refresh, because a rebuild starts its walk from this root's object, alpha and
    // clip.
    kept_[i].root = roots_[i];
    kept_[i].reuse = refresh(kept_[i], *drawRoots_[i]);
    // Rebuilt is the smallest enumerator and Kept the largest, so one patched canvas among kept
    // ones yields Patched.
    lastReuse_ = std::min(lastReuse_, kept_[i].reuse);  // the most any canvas needed
  }
  // A patch writes the joined list as well; only a rebuilt canvas moves what follows it.
  if (lastReuse_ == Reuse::Rebuilt || !sameRoots) join();
}

UiBatcher::Reuse UiBatcher::lastReuse(const Canvas& canvas) const {
  for (const Kept& kept : kept_) {
    if (kept.root.canvas == &canvas) return kept.reuse;
  }
  return Reuse::Rebuilt;
}

UiBatcher::Reuse UiBatcher::refresh(Kept& kept, const Canvas& canvas) {
  const uint64_t shape = canvas.shapeVersion();
  // The order counts: the record holds plain pointers to groups, masks and rects, which are
  // followed only after the shape version shows the tree has stood still.
  if (!kept.valid || kept.shape != shape || !unchangedAround(kept)) {
    kept.shape = shape;
    rebuild(kept);
    return Reuse::Rebuilt;
  }
  Reuse reuse = Reuse::Kept;
  for (DrawnGraphic& drawn : kept.graphics) {
    const Graphic& g = *drawn.graphic;
    const bool moved = g.transform().worldVersion() != drawn.worldVersion || g.shownTint() != drawn.tint;
    if (!moved && !g.needsRebuild()) continue;
    // A failed patch may leave the record half updated, which does no harm as the rebuild discards
    // it along with any patches already made.
    if (!patch(kept, drawn)) {
      rebuild(kept);
      return Reuse::Rebuilt;
    }
    reuse = Reuse::Patched;
  }
  return reuse;
}

bool UiBatcher::unchangedAround(const Kept& kept) {
  for (const SeenGroup& seen : kept.groups) {
    if (seen.group->alpha != seen.alpha || seen.group->ignoreParentGroups != seen.ignoreParents) return false;
  }
  for (const SeenMask& seen : kept.masks) {
    if (seen.mask->showMaskGraphic != seen.showGraphic) return false;
  }
  for (const SeenClip& seen : kept.clips) {
    if (seen.rect->revision() != seen.revision || seen.rect->transform().localToWorld() != seen.toWorld) return false;
  }
  return true;
}

bool UiBatcher::patch(Kept& kept, DrawnGraphic& drawn) {
  Graphic& g = *drawn.graphic;
  drawn.worldVersion = g.transform().worldVersion();
  drawn.tint = g.shownTint();
  const UiMesh& mesh = g.mesh();
  // A graphic that had no triangles owns no range in a batch. Still empty, there is nothing to
  // write; otherwise it needs a rebuild to get a place.
  if (!drawn.drawn) return mesh.indices.empty();
  render::UiBatch& batch = kept.batches[drawn.batch];
  // The ranges of neighbouring graphics are packed tightly, so one that grew from 4 vertices to 8
  // would overwrite the next. A new texture may belong in another batch.
  if (mesh.vertices.size() != drawn.vertexCount || mesh.indices.size() != drawn.indexCount ||
      g.mainTextureId() != batch.texture.id()) {
    return false;
  }
  emit(mesh, g.transform().localToWorld(), drawn.tint, drawn.alpha, batch.vertices.data() + drawn.firstVertex,
       batch.indices.data() + drawn.firstIndex, static_cast<std::uint32_t>(drawn.firstVertex));
  // Still valid if another canvas was rebuilt earlier in this update, since joined_ and the
  // placements change only in join.
  const Kept::Placed& at = kept.placed[drawn.batch];
  render::UiBatch& joined = joined_[at.batch];
  std::copy_n(batch.vertices.begin() + static_cast<std::ptrdiff_t>(drawn.firstVertex), drawn.vertexCount,
              joined.vertices.begin() + static_cast<std::ptrdiff_t>(at.firstVertex + drawn.firstVertex));
  for (size_t i = 0; i < drawn.indexCount; ++i) {
    // Batch indices are shifted again for the joined list: if this batch was merged in behind 8
    // vertices, its index 5 becomes 13.
    joined.indices[at.firstIndex + drawn.firstIndex + i] = at.firstVertex + batch.indices[drawn.firstIndex + i];
  }
  return true;
}

void UiBatcher::rebuild(Kept& kept) {
  kept.valid = true;
  kept.graphics.clear();
  kept.groups.clear();
  kept.masks.clear();
  kept.clips.clear();
  for (render::UiBatch& batch : kept.batches) {
    // Clearing keeps the capacity, so the walk below can refill these vectors through spare_
    // without allocating while they are large enough.
    batch.vertices.clear();
    batch.indices.clear();
    spare_.push_back(std::move(batch));
  }
  kept.batches.clear();
  kept.stats = {};
  kept.stats.canvases = 1;
  Walk(kept, spare_).run(kept.root.canvas->object(), true, kept.root.alpha, kept.root.clip);  // depths count per canvas
  kept.stats.batches = static_cast<int>(kept.batches.size());
}

// The canvases' batches in drawing order, a canvas's first batch merged into the one before it
// when texture and clip agree, as a single walk over every canvas would have merged them.
void UiBatcher::join() {
  // Counts the joined batches filled so far. Entries beyond it are left from the last join and
  // serve as storage.
  size_t count = 0;
  stats_ = {};
  for (Kept& kept : kept_) {
    stats_.canvases += kept.stats.canvases;
    stats_.graphics += kept.stats.graphics;
    stats_.vertices += kept.stats.vertices;
    kept.placed.clear();
    for (const render::UiBatch& from : kept.batches) {
      if (count > 0 && joined_[count - 1].texture == from.texture && sameClip(joined_[count - 1].clip, from.clip)) {
        render::UiBatch& to = joined_[count - 1];
        // Read before the insert, while it is still the position of the first appended vertex.
        const auto base = static_cast<std::uint32_t>(to.vertices.size());
        kept.placed.push_back({count - 1, base, to.indices.size()});
        to.vertices.insert(to.vertices.end(), from.vertices.begin(), from.vertices.end());
        for (std::uint32_t i : from.indices) to.indices.push_back(base + i);
        continue;
      }
      kept.placed.push_back({count, 0, 0});
      if (count == joined_.size()) joined_.emplace_back();
      render::UiBatch& to = joined_[count++];
      to.vertices.assign(from.vertices.begin(), from.vertices.end());
      to.indices.assign(from.indices.begin(), from.indices.end());
      to.texture = from.texture;
      to.clip = from.clip;
    }
  }
  // Drops leftovers when this frame has fewer batches than the last.
  joined_.resize(count);
  // Can be less than the canvases' own batch counts added up, because of merges across canvases.
  stats_.batches = static_cast<int>(count);
}

}  // namespace engine::ui
