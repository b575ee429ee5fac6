#pragma once
// Pre-order ranks of every scene object, for the component index to sort by: the active scene's
// objects rank below the persistent scene's, and within a scene an object ranks below its
// descendants, which rank below its next sibling.
//
// Each object holds an interval [order_, orderEnd_]; its children's intervals nest inside it, in
// sibling order, with gaps between them. The game makes objects all run long (effects, popups,
// pooled objects moved between parents), so an object made, moved or reordered only marks itself
// stale, and the next refresh ranks just the stale subtrees, inside the gap their neighbours
// leave. Only when a gap runs out is the whole tree renumbered. Objects that did not move keep
// their ranks, or (after a renumber) at least their order among themselves: the index's sorted
// lists stay sorted and only the moved objects' components need placing again.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

class TreeRanks {
 public:
  // `object` was made, moved to another parent or scene, or reordered among its siblings: its
  // subtree ranks nowhere until the next refresh.
  void moved(SceneObject& object);
  // `object` is dying: it leaves the list of stale subtrees.
  void forget(const SceneObject& object);
  [[nodiscard]] bool current() const { return pending_.empty(); }
  // Ranks every stale subtree (or, if one does not fit, the whole tree).
  void refresh(const Scene& active, const Scene& persistent);
  // How many times the whole tree was renumbered (tests check that gaps spare it).
  [[nodiscard]] std::uint64_t renumbers() const { return renumbers_; }

 private:
  using Siblings = std::vector<std::unique_ptr<SceneObject>>;
  struct Span {
    std::uint64_t lo;  // exclusive bounds
    std::uint64_t hi;
  };

  // False when the stale run around `object` does not fit in its gap.
  bool rankRun(SceneObject& object);
  static bool staleAbove(const SceneObject& object);
  static const Siblings& siblingsOf(const SceneObject& object);
  static Span sceneSpan(const Scene& scene);
  static std::uint64_t count(const SceneObject& root);
  // Gives the subtree ranks `step` apart, the first one `step` above `at`; `at` ends on the last.
  static void number(SceneObject& root, std::uint64_t& at, std::uint64_t step);
  void renumberAll(const Scene& active, const Scene& persistent);

  std::vector<SceneObject*> pending_;  // roots of stale subtrees, in the order they moved
  std::uint64_t renumbers_ = 0;
};

}  // namespace engine
