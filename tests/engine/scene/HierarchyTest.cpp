// Hierarchy, lookups and weak handles.
#include "support/CallbackRecorder.h"
#include "support/WorldFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Checks how scene objects are nested, found by name, path or component type, moved between
// parents and watched through weak references. GoogleTest builds a new fixture per test, so each
// one starts from the same small tree: the member initialisers create the objects, then SetUp
// attaches the Tagged components and switches one branch off. Lookups are compared by address,
// since two objects share the name Dropdown.
class Tagged : public Behaviour {};
class Other : public Behaviour {};

// JournalHolder comes first among the bases, so it is built before WorldFixture and destroyed
// after it; what it holds outlives the world.
class Hierarchy : public testing_support::JournalHolder, public testing_support::WorldFixture {
 protected:
  //   Canvas
  //   ├── Panel
  //   │   └── Dropdown (Tagged)
  //   ├── Hidden (inactive)
  //   │   └── Deep (Tagged)
  //   └── Dropdown
  SceneObject& canvas = world.createObject("Canvas");
  // Initialisers run in declaration order, so a parent has to be declared above its children.
  // Creation order also sets the sibling order under Canvas: Panel 0, Hidden 1, Dropdown 2.
  SceneObject& panel = world.createObject("Panel", &canvas);
  SceneObject& dropdown = world.createObject("Dropdown", &panel);
  SceneObject& hidden = world.createObject("Hidden", &canvas);
  SceneObject& deep = world.createObject("Deep", &hidden);
  SceneObject& second = world.createObject("Dropdown", &canvas);

  void SetUp() override {
    dropdown.addComponent<Tagged>();
    deep.addComponent<Tagged>();
    // Hidden's own flag is what changes; Deep becomes inactive through its parent.
    hidden.setActive(false);
  }

  static std::vector<std::string> names(const SceneObject& parent) {
    std::vector<std::string> out;
    for (size_t i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i)->name());
    return out;
  }
};

TEST_F(Hierarchy, FindsChildrenByNamePathAndDepthFirstSearch) {
  EXPECT_EQ(canvas.findChild("Dropdown"), &second) << "direct children only";
  EXPECT_EQ(canvas.find("Panel/Dropdown"), &dropdown);
  EXPECT_EQ(canvas.find("Hidden/Deep"), &deep) << "paths reach inactive objects";
  EXPECT_EQ(canvas.find("Panel/Nope"), nullptr);
  EXPECT_EQ(canvas.find(""), nullptr);
  EXPECT_EQ(canvas.findInDescendants("Dropdown"), &dropdown) << "depth-first: the nested one comes first";
  EXPECT_EQ(canvas.findInDescendants("Deep"), nullptr) << "the search skips inactive objects";
  EXPECT_EQ(canvas.child(1), &hidden);
  EXPECT_EQ(canvas.child(9), nullptr);
}

TEST_F(Hierarchy, SiblingIndexMovesWithinTheParent) {
  EXPECT_EQ(second.siblingIndex(), 2);
  second.setAsFirstSibling();
  EXPECT_THAT(names(canvas), ElementsAre("Dropdown", "Panel", "Hidden"));
  // The index is the final position: taking Dropdown out of slot 0 leaves Panel, Hidden, and
  // putting it back at 1 lands it between them.
  second.setSiblingIndex(1);
  EXPECT_THAT(names(canvas), ElementsAre("Panel", "Dropdown", "Hidden"));
  second.setAsLastSibling();
  EXPECT_THAT(names(canvas), ElementsAre("Panel", "Hidden", "Dropdown"));
}

TEST_F(Hierarchy, ComponentLookupsHonourTheActiveFlag) {
  EXPECT_EQ(canvas.getComponentsInChildren<Tagged>().size(), 1u);
  EXPECT_EQ(canvas.getComponentsInChildren<Tagged>(/*includeInactive=*/true).size(), 2u);
  EXPECT_EQ(canvas.getComponentInChildren<Tagged>(), dropdown.getComponent<Tagged>());
  // The upward search begins at the object itself.
  EXPECT_EQ(dropdown.getComponentInParent<Tagged>(), dropdown.getComponent<Tagged>());
  EXPECT_EQ(world.findAll<Tagged>().size(), 1u);
  EXPECT_EQ(world.findFirst<Tagged>(), dropdown.getComponent<Tagged>());
  EXPECT_EQ(world.findObject("Deep"), nullptr);
  EXPECT_EQ(world.findObject("Dropdown"), &dropdown);

  Other& added = panel.getOrAddComponent<Other>();
  EXPECT_EQ(&panel.getOrAddComponent<Other>(), &added);
  EXPECT_EQ(panel.getComponents<Other>().size(), 1u);
}

TEST_F(Hierarchy, FindFirstCoversObjectsKeptAcrossLoads) {
  SceneObject& manager = world.createObject("Manager");
  manager.addComponent<Other>();
  world.markPersistent(manager);
  EXPECT_EQ(world.findFirst<Other>(), manager.getComponent<Other>());
  log::Capture capture;
  // Panel has a parent, so the call is refused and it stays in its scene.
  world.markPersistent(panel);
  EXPECT_TRUE(capture.contains("not a root object"));
  EXPECT_FALSE(panel.scene().isPersistent());
}

TEST_F(Hierarchy, ReparentingRefusesCycles) {
  log::Capture capture;
  // Dropdown sits two levels below Canvas, so accepting this would close a loop; the refused call
  // leaves Canvas a root.
  canvas.setParent(&dropdown);
  EXPECT_EQ(canvas.parent(), nullptr);
  EXPECT_TRUE(capture.contains("descendant"));
}

TEST_F(Hierarchy, ReparentingUnderAnInactiveParentDisablesTheMovedObject) {
  SceneObject& mover = world.createObject("Mover");
  mover.addComponent<testing_support::CallbackRecorder>(journal);
  mover.setParent(&hidden);
  EXPECT_FALSE(mover.activeInHierarchy());
  mover.setParent(&panel);
  EXPECT_TRUE(mover.activeInHierarchy());
  // Creation appears once; the two moves add just a disable and an enable.
  EXPECT_THAT(journal, ElementsAre("Mover.create", "Mover.enable", "Mover.disable", "Mover.enable"));
}

TEST_F(Hierarchy, RefsReadNullOnceDestructionTakesEffect) {
  Ref<SceneObject> object(panel);
  Ref<Tagged> component(*dropdown.getComponent<Tagged>());
  // Refs converted to base types must expire together with the one they came from.
  Ref<Behaviour> base = component;
  Ref<Component> asComponent = component;
  EXPECT_EQ(base.cast<Tagged>(), component);
  EXPECT_FALSE(base.cast<Other>());
  EXPECT_EQ(Ref<Tagged>(), Ref<Tagged>(nullptr));

  panel.destroy();
  EXPECT_TRUE(object && component) << "still there until the end of the frame";
  frame();
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_FALSE(asComponent);
  EXPECT_EQ(component.get(), nullptr);
  // The Dropdown under Panel went with it; the remaining children keep their order.
  EXPECT_THAT(names(canvas), ElementsAre("Hidden", "Dropdown"));
}

}  // namespace
}  // namespace engine
