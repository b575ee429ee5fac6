/*
 * Checks small helpers over scene objects, transforms and callbacks. The lookup and panel tests
 * build a little hierarchy in the fixture's world, call the helper, then read the outcome back
 * from the components themselves. Several steps build on the state left by the step before, such
 * as an object being switched off or a component already added, so their order matters. The action
 * handler tests need no world and count calls through captured locals.
 */
#include "core/util/ActionHandler.h"
#include "core/util/RectTransformExtension.h"
#include "core/util/TamrelExtentionMethod.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::Extend::TamrelExtentionMethod;

// An empty component that nothing else adds, so finding one on an object proves that the helper
// put it there.
class Marker : public engine::Component {};

class ExtensionMethodsTest : public CoreFixture {};

// Three objects are named Bar. The first is inactive and is passed over; the one inside Box is
// reached before the last one because Box's children are searched before Box's next sibling, even
// though that sibling is nearer the root.
TEST_F(ExtensionMethodsTest, ChildLookupIsDepthFirstOverActiveObjects) {
  engine::SceneObject& panel = world().createObject("Panel");
  engine::SceneObject& hidden = world().createObject("Bar", &panel);
  engine::SceneObject& box = world().createObject("Box", &panel);
  engine::SceneObject& deepBar = world().createObject("Bar", &box);
  engine::SceneObject& lastBar = world().createObject("Bar", &panel);
  hidden.setActive(false);

  EXPECT_EQ(TamrelExtentionMethod::FindChildTransform(panel, "Bar"), &deepBar.transform());
  EXPECT_EQ(TamrelExtentionMethod::FindChildTransform(panel, "Panel"), &panel.transform()) << "itself included";
  deepBar.addComponent<engine::ui::RectTransform>();
  lastBar.addComponent<engine::ui::RectTransform>();
  EXPECT_EQ(TamrelExtentionMethod::FindChildRectTransform(panel, "Bar"),
            deepBar.getComponent<engine::ui::RectTransform>());
  // With the nested Bar switched off, the search moves on to the last one, which shows that
  // activity is read at each call.
  deepBar.setActive(false);
  EXPECT_EQ(TamrelExtentionMethod::FindChildRectTransform(panel, "Bar"),
            lastBar.getComponent<engine::ui::RectTransform>());

  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_EQ(TamrelExtentionMethod::FindChildTransform(panel, "Missing"), nullptr);
  EXPECT_TRUE(capture.contains("Panel里找不到名为Missing的子对象"));
  // A failed lookup gives null and adds nothing, so callers have to check the pointer.
  EXPECT_EQ(TamrelExtentionMethod::GetOrAddComponentInChildren<Marker>(panel, "Missing"), nullptr);

  Marker* added = TamrelExtentionMethod::GetOrAddComponentInChildren<Marker>(panel, "Box");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(&added->object(), &box);
  // A second request returns the same component instead of adding another, both by child name and
  // directly on the object.
  EXPECT_EQ(TamrelExtentionMethod::GetOrAddComponentInChildren<Marker>(panel, "Box"), added);
  EXPECT_EQ(&TamrelExtentionMethod::GetOrAddComponent<Marker>(box), added);
}

TEST_F(ExtensionMethodsTest, PanelAppearanceDrivesTheCanvasGroupAndActivity) {
  engine::SceneObject& panel = world().createObject("Panel");
  struct Case {
    bool onOff, active, expectActive;
  };
  // The group follows onOff alone, while the object ends active if either flag is set. With onOff
  // false and active true the panel is invisible and ignores input but stays active; it is
  // switched off only when both are false.
  for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
    TamrelExtentionMethod::PanelAppearance(panel, c.onOff, c.active);
    const auto* group = panel.getComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, c.onOff ? 1.0f : 0.0f);
    EXPECT_EQ(group->blocksRaycasts, c.onOff);
    EXPECT_EQ(group->interactable, c.onOff);
    EXPECT_EQ(panel.activeSelf(), c.expectActive);
  }
  // The first call adds the group and the later ones reuse it, so three calls leave exactly one.
  EXPECT_EQ(panel.getComponents<engine::ui::CanvasGroup>().size(), 1u);
}

TEST_F(ExtensionMethodsTest, OneCoordinateSettersKeepTheOthers) {
  engine::SceneObject& item = world().createObject("Item");
  auto& rect = item.addComponent<engine::ui::RectTransform>();
  rect.setSizeDelta({100, 50});
  rect.setAnchoredPosition({10, 20});
  // Each setter must read the current pair and write back the other coordinate: 100 by 50 becomes
  // 300 by 50, then 300 by 70.
  Vantor::RectTransformExtension::SetSizeDeltaX(rect, 300);
  Vantor::RectTransformExtension::SetSizeDeltaY(rect, 70);
  Vantor::RectTransformExtension::SetAnchoredPositionY(rect, -5);
  Vantor::RectTransformExtension::SetAnchoredPositionX(rect, 1);
  EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 70));
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(1, -5));

  engine::Transform& t = world().createObject("Thing").transform();
  t.setLocalPosition({1, 2, 3});
  Vantor::RectTransformExtension::SetLocalPositionX(t, 9);
  Vantor::RectTransformExtension::SetLocalPositionZ(t, 7);
  EXPECT_EQ(t.localPosition(), glm::vec3(9, 2, 7));
  Vantor::RectTransformExtension::SetLocalPositionY(t, 0);
  EXPECT_EQ(t.localPosition(), glm::vec3(9, 0, 7));
  // The amount is added to the default scale of 1, not multiplied, which gives 1.5 on x only.
  TamrelExtentionMethod::AddLocalScaleX(t, 0.5f);
  EXPECT_EQ(t.localScale(), glm::vec3(1.5f, 1, 1));
}

TEST(ActionHandlerTest, BindInvokeAndDrop) {
  int calls = 0;
  auto handler = Vantor::ActionHandler<>::Create([&calls] { ++calls; });
  handler.Invoke();
  // Bind replaces the earlier action. The first Invoke adds 1 and the second adds 10, making 11;
  // had both actions stayed bound, the total would be 12. After Dispose, Invoke does nothing.
  handler.Bind([&calls] { calls += 10; });
  handler.Invoke();
  handler.Dispose();
  handler.Invoke();
  EXPECT_EQ(calls, 11);

  std::vector<int> seen;
  auto typed = Vantor::ActionHandler<>::Create<int>([&seen](int v) { seen.push_back(v); });
  typed.Invoke(4);
  typed.Clear();
  typed.Invoke(5);
  // A handler that never had an action accepts Invoke quietly, so callers need no check first.
  Vantor::ActionHandler<std::string> empty;
  empty.Invoke("nothing bound");
  EXPECT_EQ(seen, (std::vector<int>{4}));
}

}  // namespace
}  // namespace core_testing
