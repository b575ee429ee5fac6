// The World's component index against a walk of the tree: after each change, findAll and
// findFirst must give what a pre-order walk over active, not-destroying objects gives, in the
// same order, for a concrete type, a base class and an interface that is not a component.
#include "support/WorldFixture.h"

#include "engine/scene/Behaviour.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

class Named {
 public:
  virtual ~Named() = default;
};
class Probe : public Behaviour, public Named {};
class LateProbe : public Probe {};
class Plain : public Component {};

// What the index must agree with: the tree walked, components cast one by one.
template <class T>
std::vector<T*> walked(const World& world) {
  std::vector<T*> found;
  world.forEachObject([&found](SceneObject& object) {
    for (T* each : object.getComponents<T>()) found.push_back(each);
  });
  return found;
}

// The object names of what findAll<T> gives.
template <class T>
std::vector<std::string> indexedNames(const World& world) {
  std::vector<std::string> names;
  for (T* each : world.findAll<T>()) names.push_back(dynamic_cast<Component*>(each)->object().name());
  return names;
}

// The World's index itself, named before the fixture below takes its name.
using Index = ComponentIndex;

class ComponentIndex : public testing_support::WorldFixture {
 public:
  World& scenes() { return world; }

  //   A (Probe)
  //   ├── B (Probe, Plain)
  //   │   └── C (LateProbe)
  //   └── D (inactive; Probe)
  //   E (Plain, Probe)
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  SceneObject* c = nullptr;
  SceneObject* d = nullptr;
  SceneObject* e = nullptr;

  void build(World& w) {
    a = &w.createObject("A");
    b = &w.createObject("B", a);
    c = &w.createObject("C", b);
    d = &w.createObject("D", a);
    e = &w.createObject("E");
    a->addComponent<Probe>();
    b->addComponent<Probe>();
    b->addComponent<Plain>();
    c->addComponent<LateProbe>();
    d->addComponent<Probe>();
    d->setActive(false);
    e->addComponent<Plain>();
    e->addComponent<Probe>();
  }

  void SetUp() override {
    build(world);
    frame();
  }

 protected:

  void expectAgreesWithTheWalk() {
    EXPECT_EQ(world.findAll<Probe>(), walked<Probe>(world));
    EXPECT_EQ(world.findAll<LateProbe>(), walked<LateProbe>(world));
    EXPECT_EQ(world.findAll<Plain>(), walked<Plain>(world));
    EXPECT_EQ(world.findAll<Named>(), walked<Named>(world));
    EXPECT_EQ(world.findAll<Component>(), walked<Component>(world));
    const std::vector<Probe*> probes = walked<Probe>(world);
    EXPECT_EQ(world.findFirst<Probe>(), probes.empty() ? nullptr : probes.front());
    std::vector<Plain*> kept;
    world.collect(kept);
    world.collect(kept);  // collect starts over
    EXPECT_EQ(kept, walked<Plain>(world));
    std::vector<Probe*> viewed;
    for (Probe* probe : world.view<Probe>()) viewed.push_back(probe);
    EXPECT_EQ(viewed, walked<Probe>(world));
    EXPECT_EQ(world.view<Probe>().size(), viewed.size());
  }
};

struct Change {
  const char* name;
  std::function<void(ComponentIndex&)> apply;
  std::vector<std::string> probes;  // object names of findAll<Probe>, in order
};

class ComponentIndexChanges : public ComponentIndex, public testing::WithParamInterface<Change> {};

TEST_P(ComponentIndexChanges, AgreeWithAWalkOfTheTree) {
  ASSERT_EQ(indexedNames<Probe>(world), (std::vector<std::string>{"A", "B", "C", "E"}));
  GetParam().apply(*this);
  expectAgreesWithTheWalk();
  EXPECT_EQ(indexedNames<Probe>(world), GetParam().probes);
  frame();  // the end of the frame (destroys, a scene load) changes nothing more
  expectAgreesWithTheWalk();
}

const Change kChanges[] = {
    {"Activation", [](ComponentIndex& t) { t.d->setActive(true); }, {"A", "B", "C", "D", "E"}},
    {"Deactivation", [](ComponentIndex& t) { t.b->setActive(false); }, {"A", "E"}},
    {"ParentDeactivatedThenReactivated",
     [](ComponentIndex& t) {
       t.a->setActive(false);
       t.a->setActive(true);
     },
     {"A", "B", "C", "E"}},
    {"RuntimeAdditionKeepsTreeOrder",
     [](ComponentIndex& t) {
       t.scenes().createObject("F", t.a).addComponent<Probe>();
       t.c->addComponent<Probe>();
     },
     {"A", "B", "C", "C", "F", "E"}},
    {"TypeFirstSoughtWhileNoneIsActive",
     [](ComponentIndex& t) {
       t.c->setActive(false);
       EXPECT_TRUE(t.scenes().findAll<LateProbe>().empty());
       t.c->setActive(true);
     },
     {"A", "B", "C", "E"}},
    {"AdditionToAnInactiveObjectIsHidden", [](ComponentIndex& t) { t.d->addComponent<Probe>(); }, {"A", "B", "C", "E"}},
    {"DisabledComponentsStayFindable", [](ComponentIndex& t) { t.b->getComponent<Probe>()->setEnabled(false); },
     {"A", "B", "C", "E"}},
    {"ReorderedSiblings", [](ComponentIndex& t) { t.e->setAsFirstSibling(); }, {"E", "A", "B", "C"}},
    {"Reparented", [](ComponentIndex& t) { t.c->setParent(t.e); }, {"A", "B", "E", "C"}},
    {"ReparentedUnderAnInactiveObject", [](ComponentIndex& t) { t.c->setParent(t.d); }, {"A", "B", "E"}},
    {"DestroyedObjectLeavesAtOnce", [](ComponentIndex& t) { t.b->destroy(); }, {"A", "E"}},
    {"DestroyedComponentLeavesAtOnce", [](ComponentIndex& t) { t.a->getComponent<Probe>()->destroy(); },
     {"B", "C", "E"}},
    {"DestroyDuringIteration",
     [](ComponentIndex& t) {
       for (Probe* probe : t.scenes().findAll<Probe>()) {
         if (probe->object().name() != "A") probe->object().destroy();
       }
     },
     {"A"}},
    {"AddedInsideABuildScope",
     [](ComponentIndex& t) {
       World::BuildScope scope(t.scenes());
       t.scenes().createObject("G").addComponent<Probe>();
     },
     {"A", "B", "C", "E", "G"}},
    {"KeptAcrossLoadsComesAfterTheActiveScene",
     [](ComponentIndex& t) {
       t.scenes().markPersistent(*t.a);
       t.scenes().createObject("H").addComponent<Probe>();
     },
     {"E", "H", "A", "B", "C"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ComponentIndexChanges, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(ComponentIndex, StaysInTreeOrderThroughLongPoolChurn) {
  // Pooled objects switched on and off in random order between lookups, now and then a newcomer
  // or a sibling moved: the kept buckets merge their newcomers and close their holes.
  std::mt19937 random(7);
  std::vector<SceneObject*> pooled;
  for (int i = 0; i < 24; ++i) {
    SceneObject& object = world.createObject("P" + std::to_string(i), i % 3 == 0 ? a : e);
    if (i % 2 == 0) {
      object.addComponent<Probe>();
    } else {
      object.addComponent<LateProbe>();
    }
    object.addComponent<Plain>();
    pooled.push_back(&object);
  }
  for (int step = 0; step < 200; ++step) {
    const int pick = static_cast<int>(random() % 100);
    SceneObject& object = *pooled[random() % pooled.size()];
    if (pick < 80) {
      object.setActive(!object.activeSelf());
    } else if (pick < 90) {
      SceneObject& newcomer = world.createObject("N" + std::to_string(step), &object);
      newcomer.addComponent<Probe>();
      pooled.push_back(&newcomer);
    } else {
      object.setAsFirstSibling();
    }
    if (step % 3 == 0) expectAgreesWithTheWalk();
  }
  expectAgreesWithTheWalk();
}

// Tree edits the game makes all run long. Only the edited subtree is ranked again, in the gap
// its new neighbours leave, so after each edit every list must still equal a fresh walk: the
// moved components in their new places, every other one where it was.
class ComponentIndexTreeEdits;
struct TreeEdit {
  const char* name;
  std::function<void(ComponentIndexTreeEdits&, int step)> apply;
  int steps = 1;
};

void PrintTo(const TreeEdit& edit, std::ostream* out) { *out << edit.name; }

class ComponentIndexTreeEdits : public ComponentIndex, public testing::WithParamInterface<TreeEdit> {
 public:
  SceneObject& made(const std::string& name, SceneObject* parent) {
    SceneObject& object = scenes().createObject(name, parent);
    object.addComponent<Probe>();
    return object;
  }
  void endFrame() { frame(); }
};

TEST_P(ComponentIndexTreeEdits, KeepEveryListInTreeOrderWhenReadAfterEachEdit) {
  for (int step = 0; step < GetParam().steps; ++step) {
    GetParam().apply(*this, step);
    expectAgreesWithTheWalk();
  }
  frame();
  expectAgreesWithTheWalk();
}

TEST_P(ComponentIndexTreeEdits, KeepEveryListInTreeOrderWhenEditsPileUpBeforeARead) {
  for (int step = 0; step < GetParam().steps; ++step) GetParam().apply(*this, step);
  expectAgreesWithTheWalk();
}

const TreeEdit kTreeEdits[] = {
    {"MadeAsLastChild", [](ComponentIndexTreeEdits& t, int step) { t.made("L" + std::to_string(step), t.b); }, 5},
    {"MadeAsLastChildOfALeaf",
     [](ComponentIndexTreeEdits& t, int step) { t.made("L" + std::to_string(step), step % 2 ? t.c : t.e); }, 6},
    {"MadeAsFirstRoot",
     [](ComponentIndexTreeEdits& t, int step) { t.made("R" + std::to_string(step), nullptr).setAsFirstSibling(); }, 3},
    {"MadeInTheMiddle",
     [](ComponentIndexTreeEdits& t, int step) { t.made("M" + std::to_string(step), t.a).setSiblingIndex(1); }, 4},
    {"MadeWithChildrenInsideABuildScope",
     [](ComponentIndexTreeEdits& t, int step) {
       World::BuildScope scope(t.scenes());
       SceneObject& root = t.made("T" + std::to_string(step), step % 2 ? t.a : nullptr);
       t.made("T" + std::to_string(step) + "a", &t.made("T" + std::to_string(step) + "b", &root));
       root.setSiblingIndex(0);
     },
     3},
    {"SubtreeMovedForwards", [](ComponentIndexTreeEdits& t, int) { t.b->setParent(t.e); }},
    {"SubtreeMovedBackwards", [](ComponentIndexTreeEdits& t, int) { t.e->setParent(t.b); }},
    {"SubtreeMovedToTheFrontOfItsSiblings",
     [](ComponentIndexTreeEdits& t, int) {
       t.d->setActive(true);
       t.d->setAsFirstSibling();
     }},
    {"SubtreeMovedBackAndForth",
     [](ComponentIndexTreeEdits& t, int step) { t.b->setParent(step % 2 ? t.a : t.e); }, 6},
    {"NewcomerMovedBeforeItWasRanked",
     [](ComponentIndexTreeEdits& t, int step) {
       SceneObject& object = t.made("N" + std::to_string(step), t.e);
       object.setParent(t.a);
       object.setAsFirstSibling();
     },
     3},
    {"ParentAndChildBothMoved",
     [](ComponentIndexTreeEdits& t, int) {
       t.c->setParent(t.e);
       t.e->setParent(t.a);
       t.e->setAsFirstSibling();
     }},
    {"KeptAcrossLoads",
     [](ComponentIndexTreeEdits& t, int step) {
       t.scenes().markPersistent(step == 0 ? *t.a : *t.e);
       t.made("P" + std::to_string(step), nullptr);
     },
     2},
    // Each newcomer goes in front of the last one, into the gap that one left: the gap runs out
    // after a few dozen, and the whole tree is ranked again.
    {"ManyInsertsIntoOneGap",
     [](ComponentIndexTreeEdits& t, int step) { t.made("G" + std::to_string(step), t.b).setAsFirstSibling(); }, 120},
    {"DestroyedThenMadeInItsPlace",
     [](ComponentIndexTreeEdits& t, int step) {
       if (step % 2 == 0) {
         t.b->destroy();
         t.endFrame();
       } else {
         t.b = &t.made("B" + std::to_string(step), t.a);
         t.b->setAsFirstSibling();
       }
     },
     4},
};

INSTANTIATE_TEST_SUITE_P(Table, ComponentIndexTreeEdits, testing::ValuesIn(kTreeEdits),
                         [](const testing::TestParamInfo<TreeEdit>& info) { return std::string(info.param.name); });

TEST_F(ComponentIndex, SceneLoadsDropTheOldSceneAndKeepThePersistentOne) {
  world.markPersistent(*e);
  world.registerScene("Next", [this](World& w, Scene&) {
    SceneObject& f = w.createObject("F");
    f.addComponent<Probe>();
    // Seen during the build, before the objects' components are created.
    EXPECT_EQ(indexedNames<Probe>(w), (std::vector<std::string>{"F", "E"}));
  });
  ASSERT_TRUE(world.loadScene("Next"));
  EXPECT_EQ(indexedNames<Probe>(world), (std::vector<std::string>{"A", "B", "C", "E"})) << "until the frame ends";
  frame();
  EXPECT_EQ(indexedNames<Probe>(world), (std::vector<std::string>{"F", "E"}));
  expectAgreesWithTheWalk();
}

TEST_F(ComponentIndex, OnDisableAndOnDestroyNoLongerFindTheDyingObject) {
  class Watcher : public Behaviour {
   public:
    std::vector<size_t>* seen = nullptr;

   protected:
    void onDisable() override { record(); }
    void onDestroy() override { record(); }
    void record() {
      if (seen) seen->push_back(world().findAll<Watcher>().size());
    }
  };
  std::vector<size_t> seen;
  Watcher& watcher = world.createObject("W").addComponent<Watcher>();
  world.createObject("Other").addComponent<Watcher>();
  watcher.seen = &seen;
  watcher.object().destroy();
  frame();
  EXPECT_THAT(seen, testing::ElementsAre(1u, 1u));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Stands in for the UI's RectTransform: it makes its object a UI node.
class UiNode : public Component {
 public:
  bool marksUiTree() const override { return true; }
};

// The UI's caches key on uiRevision: it must move for every change inside a UI tree (or they
// show stale graphics and hit lists) and stand still for the rest (or they rebuild every frame
// a block spawns). A UI node's own revision moves only for changes on or under it, so a second
// tree's caches stand while the first one changes.
TEST(ComponentIndexUiRevision, MovesForChangesInUiTreesOnlyAndOnlyForTheTreesTouched) {
  struct Tree {
    SceneObject* ui = nullptr;       // UiNode
    SceneObject* uiChild = nullptr;  // Plain, under ui
    SceneObject* uiGrandchild = nullptr;  // UiNode, under uiChild
    SceneObject* second = nullptr;   // UiNode: another UI tree
    SceneObject* other = nullptr;    // Plain
    SceneObject* otherChild = nullptr;
  };
  struct Case {
    const char* name;
    std::function<void(World&, Tree&)> apply;
    bool movesUi;
    bool movesSecond;
  };
  const std::vector<Case> cases = {
      {"a component on a plain object", [](World&, Tree& t) { t.otherChild->addComponent<Plain>(); }, false, false},
      {"a component under a UI node", [](World&, Tree& t) { t.uiChild->addComponent<Plain>(); }, true, false},
      {"a component removed under a UI node", [](World& w, Tree& t) {
         t.uiChild->getComponent<Plain>()->destroy();
         w.runEndOfFrame();
       }, true, false},
      {"an object made outside", [](World& w, Tree& t) { w.createObject("new", t.other); }, false, false},
      {"an object made under a UI node", [](World& w, Tree& t) { w.createObject("new", t.ui); }, true, false},
      {"an object made deep in a UI tree", [](World& w, Tree& t) { w.createObject("new", t.uiGrandchild); }, true,
       false},
      {"disabling outside", [](World&, Tree& t) { t.otherChild->getComponent<Plain>()->setEnabled(false); }, false,
       false},
      {"disabling under a UI node", [](World&, Tree& t) { t.uiChild->getComponent<Plain>()->setEnabled(false); }, true,
       false},
      {"deactivating outside", [](World&, Tree& t) { t.otherChild->setActive(false); }, false, false},
      {"deactivating a UI node", [](World&, Tree& t) { t.ui->setActive(false); }, true, false},
      {"deactivating deep in a UI tree", [](World&, Tree& t) { t.uiGrandchild->setActive(false); }, true, false},
      {"moving an object into a UI tree", [](World&, Tree& t) { t.otherChild->setParent(t.ui); }, true, false},
      {"moving an object out of a UI tree", [](World&, Tree& t) { t.uiChild->setParent(t.other); }, true, false},
      {"moving an object from one UI tree to another", [](World&, Tree& t) { t.uiChild->setParent(t.second); }, true,
       true},
      {"moving a UI tree under another", [](World&, Tree& t) { t.ui->setParent(t.second); }, true, true},
      {"reordering under a UI node", [](World& w, Tree& t) {
         w.createObject("second", t.ui);
         w.runEndOfFrame();
         const uint64_t before = w.uiRevision();
         const uint64_t own = Index::uiRevisionOf(*t.ui);
         t.uiChild->setSiblingIndex(1);
         EXPECT_NE(w.uiRevision(), before);
         EXPECT_NE(Index::uiRevisionOf(*t.ui), own);
       }, true, false},
      {"destroying outside", [](World& w, Tree& t) {
         t.otherChild->destroy();
         w.runEndOfFrame();
       }, false, false},
      {"destroying under a UI node", [](World& w, Tree& t) {
         t.uiGrandchild->destroy();
         w.runEndOfFrame();
       }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Tree t;
    t.ui = &world.createObject("ui");
    t.ui->addComponent<UiNode>();
    t.uiChild = &world.createObject("uiChild", t.ui);
    t.uiChild->addComponent<Plain>();
    t.uiGrandchild = &world.createObject("uiGrandchild", t.uiChild);
    t.uiGrandchild->addComponent<UiNode>();
    t.second = &world.createObject("second");
    t.second->addComponent<UiNode>();
    t.other = &world.createObject("other");
    t.otherChild = &world.createObject("otherChild", t.other);
    t.otherChild->addComponent<Plain>();
    world.runEndOfFrame();
    const uint64_t structure = world.structureRevision();
    const uint64_t ui = world.uiRevision();
    const uint64_t own = Index::uiRevisionOf(*t.ui);
    const uint64_t second = Index::uiRevisionOf(*t.second);
    c.apply(world, t);
    EXPECT_NE(world.structureRevision(), structure);
    EXPECT_EQ(world.uiRevision() != ui, c.movesUi);
    EXPECT_EQ(Index::uiRevisionOf(*t.ui) != own, c.movesUi) << "the tree's own revision";
    EXPECT_EQ(Index::uiRevisionOf(*t.second) != second, c.movesSecond) << "the other tree's";
    EXPECT_GE(Index::uiRevisionOf(*t.ui), own) << "only grows";
    EXPECT_EQ(Index::uiRevisionOf(*t.other), 0u) << "no UI node";
  }
}

}  // namespace
}  // namespace engine
