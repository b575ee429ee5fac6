// The World's component index against a walk of the tree: after each change, findAll and
// findFirst must give what a pre-order walk over active, not-destroying objects gives, in the
// same order, for a concrete type, a base class and an interface that is not a component.
#include "support/WorldFixture.h"

#include "engine/scene/Behaviour.h"

#include <gmock/gmock.h>

#include <functional>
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
