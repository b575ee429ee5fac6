// Nested canvas groups: alpha multiplies, flags AND, ignoreParentGroups cuts the chain.
#include "support/WorldFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::ui {
namespace {

// The defaults describe a group that changes nothing. Cases use positional initialisers and leave
// out trailing fields, so the field order matters: {1, false} is alpha 1 and not interactable.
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
  // Expected result at the leaf, which has no group of its own and so depends on its two
  // ancestors.
  float alpha;
  bool interactable, blocks;
};

class CanvasGroups : public testing_support::WorldFixture {};

TEST_F(CanvasGroups, NestedRules) {
  // The clamp row separates two rules: a group's alpha is limited before multiplying, so 2.0
  // counts as 1.0 and gives 0.5, whereas clamping only the product would give 1.0.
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

// A kept chain answers as a fresh evaluation right after each change, without a frame between.
TEST_F(CanvasGroups, KeptChainSeesEveryChange) {
  // above (plain object) → canvas → panel → leaf; other sits beside the panel.
  struct Scene {
    SceneObject& above;
    SceneObject& panel;
    SceneObject& leaf;
    SceneObject& other;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    bool interactable;
  };
  // Returns the group so that a case can go on to destroy it.
  const auto blockingGroup = [](SceneObject& o) -> CanvasGroup& {
    auto& g = o.addComponent<CanvasGroup>();
    g.interactable = false;
    return g;
  };
  // The bool is the expected answer after the change. A destroyed group must stop counting at
  // once, although the object it sits on lives on and no frame has run.
  const Case cases[] = {
      {"field of a kept group", [](Scene& s) { s.panel.getComponent<CanvasGroup>()->interactable = false; }, false},
      {"group added to an ancestor", [&](Scene& s) { blockingGroup(*s.panel.parent()); }, false},
      {"group added to the plain object above", [&](Scene& s) { blockingGroup(s.above); }, false},
      {"kept group disabled", [](Scene& s) {
         auto* g = s.panel.getComponent<CanvasGroup>();
         // Setting the flag before disabling makes the case meaningful: the leaf stays
         // interactable only if the disabled group is skipped.
         g->interactable = false;
         g->setEnabled(false);
       }, true},
      {"blocking group destroyed", [&](Scene& s) { blockingGroup(s.leaf).destroy(); }, true},
      {"moved under a blocking group", [&](Scene& s) {
         blockingGroup(s.other);
         s.leaf.setParent(&s.other, false);
       }, false},
      {"kept group starts ignoring its parents", [&](Scene& s) {
         // The block comes from above the panel, so cutting the chain at the panel hides it from
         // the leaf.
         blockingGroup(s.above);
         s.panel.getComponent<CanvasGroup>()->ignoreParentGroups = true;
       }, true},
      {"group added while inactive", [&](Scene& s) {
         s.leaf.setActive(false);
         blockingGroup(s.leaf);
         s.leaf.setActive(true);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& above = world.createObject("Above");
    SceneObject& canvas = createCanvas(world, "Canvas", &above);
    Scene s{above, createElement(world, "Panel", canvas), world.createObject("Leaf"), createElement(world, "Other", canvas)};
    s.leaf.setParent(&s.panel, false);
    s.leaf.addComponent<RectTransform>();
    s.panel.addComponent<CanvasGroup>();
    CanvasGroupChain chain;
    // This first call makes the chain keep the state before the change; without it the next call
    // would have nothing stale to get wrong. The assert also ensures that an expected false comes
    // from the change.
    ASSERT_TRUE(chain.evaluate(s.leaf).interactable);
    c.change(s);
    EXPECT_EQ(chain.evaluate(s.leaf).interactable, c.interactable);
    EXPECT_EQ(CanvasGroup::evaluate(s.leaf).interactable, c.interactable);
    // Work put off to the frame, such as a destroy, is done now and must not alter the answer.
    frame();
    EXPECT_EQ(chain.evaluate(s.leaf).interactable, c.interactable) << "a frame later";
    above.destroy();
    frame();
  }
}

}  // namespace
}  // namespace engine::ui
