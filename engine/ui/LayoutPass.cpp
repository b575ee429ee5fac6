/*
 * Lays out one canvas and answers the size questions layout groups ask about their children. run()
 * walks the tree in pre-order, keeps the sources and controllers it finds on the canvas, and calls
 * them axis by axis until the canvas's shape version moves. The static size functions share
 * query(), which settles disagreements between the sources on one object.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiRoles.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine::ui {

namespace {

// Parts in tree order.
void collect(SceneObject& node, std::vector<LayoutSource*>& sources, std::vector<LayoutController*>& controllers) {
  if (!node.activeInHierarchy()) return;
  // Self controllers (fitters) size their object before its other controllers place children.
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 takes the self controllers and pass 1 the remaining parts, so within one object the
    // fitters end up ahead in both lists.
    for (size_t i = 0; i < node.componentCount(); ++i) {
      Component* c = node.component(i);
      const unsigned roles = uiRolesOf(*c);
      if ((roles & (kLayoutSource | kLayoutController)) == 0 || !c->isActiveAndEnabled()) continue;
      const bool self = (roles & kLayoutSelfController) != 0;
      if (self != (pass == 0)) continue;
      if (auto* source = uiCast<LayoutSource>(c)) sources.push_back(source);
      if (auto* controller = uiCast<LayoutController>(c)) controllers.push_back(controller);
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), sources, controllers);
}

using Getter = float (LayoutSource::*)() const;

// Takes the value of the highest priority that has an opinion, and the larger value on a tie.
// Priority 0 sources saying 40 and 60 give 60; a priority 1 source saying 50 then replaces it with
// 50.
float query(const RectTransform& rt, Getter getter, float fallback) {
  float best = fallback;
  int bestPriority = -1000;
  const SceneObject& o = rt.object();
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    auto* source = uiCast<LayoutSource>(c);
    if (!source || !c->isActiveAndEnabled()) continue;
    const float v = (source->*getter)();
    if (v < 0) continue;
    const int priority = source->layoutPriority();
    if (priority > bestPriority) {
      best = v;
      bestPriority = priority;
    } else if (priority == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

}  // namespace

void LayoutPass::run(Canvas& canvas) {
  if (!canvas.layoutDirty_) return;
  canvas.inLayout_ = true;
  // Any object or component of the canvas's tree that comes, goes, moves or is switched on or
  // off moves its shape version; the kept parts stand for the tree until then.
  const std::uint64_t revision = canvas.shapeVersion();
  if (canvas.layoutRevision_ != revision) {
    canvas.layoutSources_.clear();
    canvas.layoutControllers_.clear();
    collect(canvas.object(), canvas.layoutSources_, canvas.layoutControllers_);
    canvas.layoutRevision_ = revision;
  }
  const auto& sources = canvas.layoutSources_;
  const auto& controllers = canvas.layoutControllers_;
  // Read backwards, the pre-order list gives children before their parents, so a group can sum
  // sizes its children have just computed.
  for (auto it = sources.rbegin(); it != sources.rend(); ++it) (*it)->calculateLayoutInputHorizontal();
  for (LayoutController* c : controllers) c->setLayoutHorizontal();
  for (auto it = sources.rbegin(); it != sources.rend(); ++it) (*it)->calculateLayoutInputVertical();
  for (LayoutController* c : controllers) c->setLayoutVertical();
  canvas.inLayout_ = false;
  // Cleared last, so requests raised by the controllers' own resizing do not trigger another pass.
  canvas.layoutDirty_ = false;
}

float LayoutPass::minSize(const RectTransform& rt, Axis axis) {
  return query(rt, axis == Axis::Horizontal ? &LayoutSource::minWidth : &LayoutSource::minHeight, 0.0f);
}

float LayoutPass::preferredSize(const RectTransform& rt, Axis axis) {
  const float pref = query(rt, axis == Axis::Horizontal ? &LayoutSource::preferredWidth : &LayoutSource::preferredHeight, 0.0f);
  // With a minimum of 80 and a preferred size of 50 this returns 80.
  return std::max(pref, minSize(rt, axis));
}

float LayoutPass::flexibleSize(const RectTransform& rt, Axis axis) {
  return query(rt, axis == Axis::Horizontal ? &LayoutSource::flexibleWidth : &LayoutSource::flexibleHeight, 0.0f);
}

bool LayoutPass::ignoresLayout(const RectTransform& rt) {
  const auto* element = rt.getComponent<LayoutElement>();
  return element && element->isActiveAndEnabled() && element->ignoreLayout;
}

}  // namespace engine::ui
