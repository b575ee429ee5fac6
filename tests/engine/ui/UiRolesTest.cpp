// The role table answers what dynamic_cast would, for each dynamic type: a subclass of a UI type
// is looked up as itself, not as the type it derives from.
#include "support/WorldFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRoles.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::ui {
namespace {

// A game's own layout part on top of an engine graphic.
class SizedImage : public Image, public LayoutController {
 public:
  void setLayoutHorizontal() override {}
  void setLayoutVertical() override {}
};

template <class T>
unsigned castRoles(Component& c) {
  return dynamic_cast<T*>(&c) ? UiRoleOf<T>::value : 0u;
}

unsigned rolesByCast(Component& c) {
  return castRoles<LayoutSource>(c) | castRoles<LayoutController>(c) | castRoles<LayoutSelfController>(c) |
         castRoles<Graphic>(c) | castRoles<RectMask2D>(c) | castRoles<RaycastFilter>(c) | castRoles<MeshModifier>(c) |
         castRoles<Canvas>(c) | castRoles<CanvasGroup>(c) | castRoles<Mask>(c) | castRoles<RectTransform>(c);
}

class UiRoles : public testing_support::WorldFixture {};

TEST_F(UiRoles, TableAgreesWithCastsPerDynamicType) {
  struct Case {
    const char* name;
    std::function<Component&(SceneObject&)> add;
    unsigned expected;
  };
  const Case cases[] = {
      {"rect", [](SceneObject& o) -> Component& { return o.getOrAddComponent<RectTransform>(); }, kRectTransform},
      {"image", [](SceneObject& o) -> Component& { return o.addComponent<Image>(); }, kGraphic | kLayoutSource},
      {"text", [](SceneObject& o) -> Component& { return o.addComponent<Text>(); }, kGraphic | kLayoutSource},
      {"subclass", [](SceneObject& o) -> Component& { return o.addComponent<SizedImage>(); },
       kGraphic | kLayoutSource | kLayoutController},
      {"element", [](SceneObject& o) -> Component& { return o.addComponent<LayoutElement>(); }, kLayoutSource},
      {"group", [](SceneObject& o) -> Component& { return o.addComponent<VerticalLayoutGroup>(); },
       kLayoutSource | kLayoutController},
      {"fitter", [](SceneObject& o) -> Component& { return o.addComponent<ContentSizeFitter>(); },
       kLayoutController | kLayoutSelfController},
      {"rect mask", [](SceneObject& o) -> Component& { return o.addComponent<RectMask2D>(); },
       kRectMask2D | kRaycastFilter},
      {"mask", [](SceneObject& o) -> Component& { return o.addComponent<Mask>(); }, kRaycastFilter | kMask},
      {"nested canvas", [](SceneObject& o) -> Component& { return o.addComponent<Canvas>(); }, kCanvas},
      {"canvas group", [](SceneObject& o) -> Component& { return o.addComponent<CanvasGroup>(); }, kCanvasGroup},
      {"outline", [](SceneObject& o) -> Component& { return o.addComponent<Outline>(); }, kMeshModifier},
  };
  SceneObject& canvas = createCanvas(world);
  for (const Case& c : cases) {
    SceneObject& o = createElement(world, c.name, canvas);
    Component& component = c.add(o);
    // Twice: the first answer fills the table, the second reads it.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(uiRolesOf(component), c.expected) << c.name << " round " << round;
      EXPECT_EQ(uiRolesOf(component), rolesByCast(component)) << c.name << " round " << round;
    }
    EXPECT_EQ(uiCast<LayoutController>(&component), dynamic_cast<LayoutController*>(&component)) << c.name;
    EXPECT_EQ(uiCast<LayoutSource>(&component), dynamic_cast<LayoutSource*>(&component)) << c.name;
    EXPECT_EQ(uiCast<Graphic>(&component), dynamic_cast<Graphic*>(&component)) << c.name;
    // Interfaces sit at an offset into the component (after its Component base, and after the
    // Graphic's in a subclass): the kept offset must land on the same subobject.
    EXPECT_EQ(uiCast<LayoutSelfController>(&component), dynamic_cast<LayoutSelfController*>(&component)) << c.name;
    EXPECT_EQ(uiCast<RaycastFilter>(&component), dynamic_cast<RaycastFilter*>(&component)) << c.name;
    EXPECT_EQ(uiCast<MeshModifier>(&component), dynamic_cast<MeshModifier*>(&component)) << c.name;
  }
}

// The UI's own lookups by role stand in for getComponent and getComponentInParent, so they must
// answer the same: nearest object first, a component being destroyed skipped.
TEST_F(UiRoles, LookupsByRoleAnswerAsTheObjectsOwn) {
  SceneObject& canvas = createCanvas(world);
  SceneObject& panel = createElement(world, "panel", canvas);
  SceneObject& leaf = createElement(world, "leaf", panel);
  EXPECT_EQ(uiComponentInParent<Canvas>(leaf), leaf.getComponentInParent<Canvas>());
  EXPECT_EQ(uiComponent<RectTransform>(leaf), leaf.getComponent<RectTransform>());
  EXPECT_EQ(uiComponent<CanvasGroup>(leaf), nullptr);

  Canvas& nested = panel.addComponent<Canvas>();
  EXPECT_EQ(uiComponentInParent<Canvas>(leaf), &nested) << "the nearest canvas, not the root";
  nested.destroy();
  EXPECT_EQ(uiComponentInParent<Canvas>(leaf), leaf.getComponentInParent<Canvas>()) << "a dying canvas is skipped";
  EXPECT_NE(uiComponentInParent<Canvas>(leaf), &nested);
}

}  // namespace
}  // namespace engine::ui
