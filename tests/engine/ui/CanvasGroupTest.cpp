// Nested canvas groups: alpha multiplies, flags AND, ignoreParentGroups cuts the chain.
#include "support/WorldFixture.h"

#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

struct GroupSpec {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocks = true;
  bool ignoreParents = false;
  bool enabled = true;
};

struct GroupCase {
  const char* name;
  GroupSpec outer, inner;
  float alpha;
  bool interactable, blocks;
};

class CanvasGroups : public testing_support::WorldFixture {};

TEST_F(CanvasGroups, NestedRules) {
  const GroupCase cases[] = {
      {"defaults", {}, {}, 1.0f, true, true},
      {"alpha multiplies", {0.5f}, {0.5f}, 0.25f, true, true},
      {"outer not interactable", {1, false}, {}, 1.0f, false, true},
      {"inner blocks nothing", {}, {1, true, false}, 1.0f, true, false},
      {"inner ignores parents", {0.2f, false, false}, {0.5f, true, true, true}, 0.5f, true, true},
      {"disabled outer group counts for nothing", {0.1f, false, false, false, false}, {}, 1.0f, true, true},
      {"alpha is clamped", {2.0f}, {0.5f}, 0.5f, true, true},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& outer = world.createObject("Outer");
    SceneObject& inner = world.createObject("Inner", &outer);
    SceneObject& leaf = world.createObject("Leaf", &inner);
    auto apply = [](SceneObject& o, const GroupSpec& s) {
      auto& g = o.addComponent<CanvasGroup>();
      g.alpha = s.alpha;
      g.interactable = s.interactable;
      g.blocksRaycasts = s.blocks;
      g.ignoreParentGroups = s.ignoreParents;
      g.setEnabled(s.enabled);
    };
    apply(outer, c.outer);
    apply(inner, c.inner);
    const auto e = CanvasGroup::evaluate(leaf);
    EXPECT_FLOAT_EQ(e.alpha, c.alpha);
    EXPECT_EQ(e.interactable, c.interactable);
    EXPECT_EQ(e.blocksRaycasts, c.blocks);
    outer.destroy();
  }
}

}  // namespace
}  // namespace engine::ui
