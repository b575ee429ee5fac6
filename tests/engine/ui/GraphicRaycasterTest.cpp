// The graphic raycaster keeps each graphic's screen box between frames: every move of the graphic,
// its size or anything above it must show in the next hit test, and a tilted graphic, which no
// box bounds, is still judged exactly.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::ui {
namespace {

class GraphicRaycasterHits : public testing_support::UiFixture {
 protected:
  // canvas → Holder (no graphic, 400×400) → Target (Image, 100×100), both at the centre.
  SceneObject& holder = element("Holder", canvas, {0, 0}, {400, 400});
  Image& target = image("Target", holder, {0, 0}, {100, 100});
  GraphicRaycaster& raycaster = *canvas.getComponent<GraphicRaycaster>();

  // Whether a point (canvas units from the centre) hits the target.
  bool hits(glm::vec2 canvasUnits) {
    PointerEventData data;
    data.position = screen(canvasUnits);
    std::vector<RaycastResult> results;
    raycaster.raycast(data, results);
    return !results.empty() && results.front().graphic == &target;
  }
};

TEST_F(GraphicRaycasterHits, FollowEveryMoveOfTheGraphicAndWhatIsAboveIt) {
  struct Case {
    const char* name;
    std::function<void()> change;
    glm::vec2 inside, outside;  // canvas units, after the change
  };
  const auto turn = [](SceneObject& o, glm::vec3 degrees) {
    o.transform().setLocalRotation(glm::quat(glm::radians(degrees)));
  };
  const Case cases[] = {
      {"moved", [&] { rectOf(target.object()).setAnchoredPosition({150, 0}); }, {190, 20}, {40, 0}},
      {"resized", [&] { rectOf(target.object()).setSizeDelta({300, 40}); }, {140, 0}, {0, 30}},
      {"parent moved", [&] { rectOf(holder).setAnchoredPosition({-120, 60}); }, {-165, 100}, {0, 0}},
      {"parent scaled", [&] { holder.transform().setLocalScale({3, 3, 1}); }, {140, 70}, {160, 0}},
      {"turned in the screen plane", [&] { turn(target.object(), {0, 0, 45}); }, {0, 65}, {45, 45}},
      // Tipped back by 60°: its corners span only ±25 up, but the test takes a screen point along
      // the graphic's own normal into its plane, where 80 up lands at 40.
      {"tilted out of the screen plane", [&] { turn(target.object(), {60, 0, 0}); }, {0, 80}, {0, 110}},
  };
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rectOf(target.object()).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100});
    rectOf(holder).setAnchoredPosition({0, 0});
    holder.transform().setLocalScale({1, 1, 1});
    target.object().transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(hits({0, 0})) << "before";
    ASSERT_FALSE(hits(c.inside)) << "before";
    c.change();
    EXPECT_TRUE(hits(c.inside));
    EXPECT_FALSE(hits(c.outside));
  }
}

// A group that ignores its parents cuts off the groups above it, not the masks above it.
TEST_F(GraphicRaycasterHits, GroupsUpToTheFirstThatIgnoresItsParentsAndEveryMaskAboveDecide) {
  struct Case {
    const char* name;
    bool holderBlocks, targetIgnoresParents, targetBlocks, maskCovers;
    bool hit;
  };
  const Case cases[] = {
      {"nothing blocks", true, false, true, true, true},
      {"the holder's group blocks", false, false, true, true, false},
      {"cut off from the holder's group", false, true, true, true, true},
      {"its own group blocks", true, true, false, true, false},
      {"a mask above turns the point away", true, true, true, false, false},
  };
  auto& holderGroup = holder.addComponent<CanvasGroup>();
  auto& targetGroup = target.object().addComponent<CanvasGroup>();
  SceneObject& window = element("Window", canvas, {0, 0}, {1000, 1000});
  window.addComponent<Mask>();
  holder.setParent(&window, false);
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holderGroup.blocksRaycasts = c.holderBlocks;
    targetGroup.ignoreParentGroups = c.targetIgnoresParents;
    targetGroup.blocksRaycasts = c.targetBlocks;
    rectOf(window).setSizeDelta(c.maskCovers ? glm::vec2(1000, 1000) : glm::vec2(10, 10));
    EXPECT_EQ(hits({30, 30}), c.hit);
  }
}

// Graphics under a group that blocks raycasts are left out of the kept hit list: whatever lets
// the pointer through again must bring them back by the next test, and blocking again must
// leave them out again.
struct UnblockParts {
  SceneObject& canvas;
  SceneObject& target;
  CanvasGroup& holderGroup;
  CanvasGroup& targetGroup;
  std::function<void()> frame;
};

struct Unblocking {
  const char* name;
  std::function<void(UnblockParts&)> apply;
  bool groupStillApplies;  // so blocking with it again blocks the target again
};

class GraphicRaycasterUnblocking : public GraphicRaycasterHits, public testing::WithParamInterface<Unblocking> {};

TEST_P(GraphicRaycasterUnblocking, BringsBackWhatABlockingGroupLeftOut) {
  auto& holderGroup = holder.addComponent<CanvasGroup>();
  auto& targetGroup = target.object().addComponent<CanvasGroup>();
  holderGroup.blocksRaycasts = false;
  frame();
  ASSERT_FALSE(hits({0, 0})) << "blocked";
  UnblockParts parts{canvas, target.object(), holderGroup, targetGroup, [this] { frame(); }};
  GetParam().apply(parts);
  EXPECT_TRUE(hits({0, 0}));
  if (!GetParam().groupStillApplies) return;
  holderGroup.blocksRaycasts = false;
  targetGroup.ignoreParentGroups = false;
  EXPECT_FALSE(hits({0, 0})) << "blocked again";
}

const Unblocking kUnblockings[] = {
    {"GroupLetsThrough", [](UnblockParts& p) { p.holderGroup.blocksRaycasts = true; }, true},
    {"ChildIgnoresParents", [](UnblockParts& p) { p.targetGroup.ignoreParentGroups = true; }, true},
    {"GroupDisabled", [](UnblockParts& p) { p.holderGroup.setEnabled(false); }, false},
    {"GroupDestroyed", [](UnblockParts& p) {
       p.holderGroup.destroy();
       p.frame();
     }, false},
    {"MovedOutFromUnderIt", [](UnblockParts& p) { p.target.setParent(&p.canvas, false); }, false},
};

INSTANTIATE_TEST_SUITE_P(Table, GraphicRaycasterUnblocking, testing::ValuesIn(kUnblockings),
                         [](const testing::TestParamInfo<Unblocking>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::ui
