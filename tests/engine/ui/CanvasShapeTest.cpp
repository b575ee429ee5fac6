// A canvas's shape version: every change to its own tree that its walks can see moves it, and a
// change under another canvas leaves it standing.
#include "UiFixture.h"

#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::ui {
namespace {

// Draws nothing and has no state; it shows that adding even such a component moves the version.
class Plain final : public Behaviour {};

// The tree is public because the table's lambdas stand outside the class. Members are initialised
// in the order of declaration, so a parent such as a or otherObject must stay above the elements
// made under it.
class CanvasShapes : public testing_support::UiFixture {
 public:
  //   canvas                 other
  //   ├── A (Image)          └── Far (Image)
  //   │   └── A1 (Image)
  //   └── B (Image, inactive)
  Canvas& mine = *canvas.getComponent<Canvas>();
  SceneObject& otherObject = makeCanvas();
  Canvas& other = *otherObject.getComponent<Canvas>();
  Image& a = image("A", canvas, {0, 0}, {100, 100});
  Image& a1 = image("A1", a.object(), {0, 0}, {50, 50});
  Image& b = image("B", canvas, {0, 200}, {100, 100});
  Image& far = image("Far", otherObject, {0, 0}, {100, 100});

  void addImage(const std::string& name) { image(name, a.object(), {0, 0}, {10, 10}); }

 protected:
  void SetUp() override {
    // B starts inactive so that a case can activate it. The frame lets the setup settle before a
    // test reads its first version.
    b.object().setActive(false);
    frame();
  }
};

struct ShapeChange {
  const char* name;
  std::function<void(CanvasShapes&)> apply;
  // Whether the other canvas must move too; moves between the trees change both.
  bool movesOther;
};

class CanvasShapeChanges : public CanvasShapes, public testing::WithParamInterface<ShapeChange> {};

TEST_P(CanvasShapeChanges, MoveTheVersionOfTheCanvasTheyTouch) {
  const std::uint64_t mineBefore = mine.shapeVersion();
  const std::uint64_t otherBefore = other.shapeVersion();
  // Asking must not move the version by itself, or the checks after the change would pass without
  // one.
  EXPECT_EQ(mine.shapeVersion(), mineBefore) << "asked twice";
  GetParam().apply(*this);
  frame();  // a destroy takes effect at the end of the frame
  EXPECT_NE(mine.shapeVersion(), mineBefore);
  EXPECT_GT(mine.shapeVersion(), mineBefore) << "versions only grow";
  // Comparing two booleans tests both directions: the other canvas must move when the row says so
  // and must stand still when it does not.
  EXPECT_EQ(other.shapeVersion() != otherBefore, GetParam().movesOther);
}

const ShapeChange kShapeChanges[] = {
    {"Deactivated", [](CanvasShapes& t) { t.a1.object().setActive(false); }, false},
    {"Activated", [](CanvasShapes& t) { t.b.object().setActive(true); }, false},
    {"GraphicDisabled", [](CanvasShapes& t) { t.a1.setEnabled(false); }, false},
    {"GroupDisabled", [](CanvasShapes& t) { t.a.object().addComponent<CanvasGroup>().setEnabled(false); }, false},
    {"ComponentAdded", [](CanvasShapes& t) { t.a1.object().addComponent<Plain>(); }, false},
    {"ElementAdded", [](CanvasShapes& t) { t.addImage("C"); }, false},
    {"SiblingOrder", [](CanvasShapes& t) { t.b.object().setAsFirstSibling(); }, false},
    {"Destroyed", [](CanvasShapes& t) { t.a1.object().destroy(); }, false},
    {"MovedInFromTheOther", [](CanvasShapes& t) { t.far.object().setParent(&t.a.object(), false); }, true},
    {"MovedOutToTheOther", [](CanvasShapes& t) { t.a1.object().setParent(&t.otherObject, false); }, true},
    {"NestedUnderTheOther", [](CanvasShapes& t) { t.otherObject.setParent(&t.a.object(), false); }, true},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CanvasShapeChanges, testing::ValuesIn(kShapeChanges),
                         [](const testing::TestParamInfo<ShapeChange>& info) { return std::string(info.param.name); });

// Where the walks over the canvas stop: the nested canvas's graphics are drawn and hit on its own.
TEST_F(CanvasShapes, ANestedCanvasTakingOverItsSortingMovesItsParent) {
  SceneObject& nestedObject = element("Nested", canvas, {0, 0}, {100, 100});
  // Until it overrides sorting, the nested canvas leaves its graphics to the parent's walk. Taking
  // over takes them out of that walk, so the parent's version has to move, and without waiting for
  // a frame.
  Canvas& nested = nestedObject.addComponent<Canvas>();
  image("Inner", nestedObject, {0, 0}, {50, 50});
  frame();
  const std::uint64_t before = mine.shapeVersion();
  const std::uint64_t otherBefore = other.shapeVersion();
  nested.setOverrideSorting(true);
  EXPECT_GT(mine.shapeVersion(), before);
  EXPECT_EQ(other.shapeVersion(), otherBefore);
  const std::uint64_t after = mine.shapeVersion();
  // Setting the value it already has must count as no change, or repeated calls would cause
  // needless new walks.
  nested.setOverrideSorting(true);
  EXPECT_EQ(mine.shapeVersion(), after) << "no change";
}

// Position and colour alter how A looks but not which elements a walk finds or their order, so the
// version must stay equal even after a frame.
TEST_F(CanvasShapes, ValuesThatNoWalkReadsLeaveItStanding) {
  const std::uint64_t before = mine.shapeVersion();
  rectOf(a.object()).setAnchoredPosition({30, 30});
  a.setColor(Color{1, 0, 0, 1});
  world.createObject("Elsewhere");  // outside every UI tree
  frame();
  EXPECT_EQ(mine.shapeVersion(), before);
}

}  // namespace
}  // namespace engine::ui
