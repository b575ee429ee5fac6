#include "engine/scene/TreeRanks.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
constexpr std::uint64_t kSceneSplit = std::uint64_t{1} << 63;
// A subtree ranked into a gap takes no more than this between neighbours, so that objects
// appended one after another under one parent eat their gap linearly, not by halves.
constexpr std::uint64_t kMaxRunStep = std::uint64_t{1} << 32;
}  // namespace

void TreeRanks::moved(SceneObject& object) {
  if (object.rankStale_) return;
  object.rankStale_ = true;
  pending_.push_back(&object);
}

void TreeRanks::forget(const SceneObject& object) { std::erase(pending_, &object); }

void TreeRanks::refresh(const Scene& active, const Scene& persistent) {
  for (SceneObject* object : pending_) {
    // A subtree inside a stale one is ranked with it.
    if (!object->rankStale_ || staleAbove(*object)) continue;
    if (!rankRun(*object)) {
      renumberAll(active, persistent);
      return;
    }
  }
  pending_.clear();
}

bool TreeRanks::staleAbove(const SceneObject& object) {
  for (const SceneObject* node = object.parent_; node; node = node->parent_) {
    if (node->rankStale_) return true;
  }
  return false;
}

const TreeRanks::Siblings& TreeRanks::siblingsOf(const SceneObject& object) {
  return object.parent_ ? object.parent_->children_ : object.scene_->roots_;
}

TreeRanks::Span TreeRanks::sceneSpan(const Scene& scene) {
  return scene.isPersistent() ? Span{kSceneSplit, std::numeric_limits<std::uint64_t>::max()} : Span{0, kSceneSplit};
}

bool TreeRanks::rankRun(SceneObject& object) {
  const Siblings& siblings = siblingsOf(object);
  // Newcomers are most often last children: look from the back.
  const auto found = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& s) { return s.get() == &object; });
  if (found == siblings.rend()) return false;
  // Stale siblings next to this one share its gap: rank them together.
  size_t first = static_cast<size_t>(siblings.rend() - found) - 1;
  size_t last = first;
  while (first > 0 && siblings[first - 1]->rankStale_) --first;
  while (last + 1 < siblings.size() && siblings[last + 1]->rankStale_) ++last;

  const SceneObject* parent = object.parent_;
  const Span outer = parent ? Span{parent->order_, parent->orderEnd_} : sceneSpan(*object.scene_);
  const std::uint64_t lo = first > 0 ? siblings[first - 1]->orderEnd_ : outer.lo;
  const std::uint64_t hi = last + 1 < siblings.size() ? siblings[last + 1]->order_ : outer.hi;
  std::uint64_t nodes = 0;
  for (size_t i = first; i <= last; ++i) nodes += count(*siblings[i]);
  // Each node takes two ranks (its start and its end), with a gap before each.
  const std::uint64_t step = std::min((hi - lo) / (2 * nodes + 1), kMaxRunStep);
  if (step == 0) return false;
  std::uint64_t at = lo;
  for (size_t i = first; i <= last; ++i) number(*siblings[i], at, step);
  return true;
}

std::uint64_t TreeRanks::count(const SceneObject& root) {
  std::uint64_t nodes = 1;
  for (const auto& child : root.children_) nodes += count(*child);
  return nodes;
}

void TreeRanks::number(SceneObject& root, std::uint64_t& at, std::uint64_t step) {
  root.order_ = at += step;
  root.rankStale_ = false;
  for (const auto& child : root.children_) number(*child, at, step);
  root.orderEnd_ = at += step;
}

void TreeRanks::renumberAll(const Scene& active, const Scene& persistent) {
  for (const Scene* scene : {&active, &persistent}) {
    std::uint64_t nodes = 0;
    for (const auto& root : scene->roots_) nodes += count(*root);
    const Span span = sceneSpan(*scene);
    const std::uint64_t step = (span.hi - span.lo) / (2 * nodes + 1);
    std::uint64_t at = span.lo;
    for (const auto& root : scene->roots_) number(*root, at, step);
  }
  pending_.clear();
  ++renumbers_;
}

}  // namespace engine
