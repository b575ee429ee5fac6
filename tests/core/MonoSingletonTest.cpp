/*
 * Checks how MonoSingleton finds, makes, keeps and gives up the one instance of a type within the
 * current World. Instance first looks for a manager already placed in a scene, makes one only if
 * there is none, and keeps the result across scene loads. The probe manager counts its
 * constructions, so a test can tell a manager that was found from one that was made. The quit
 * tests hang a reader on another object and depend on the order in which the World destroys its
 * roots.
 */
#include "core/MonoSingleton.h"
#include "support/CoreFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Vantor {

// A manager as the game declares one; counts its instances so tests see what was made.
class ProbeManager : public MonoSingleton<ProbeManager> {
 public:
  ProbeManager() { ++made; }
  // Static, so it spans Worlds and tests; the fixture sets it back to 0 before each test.
  static inline int made = 0;
};

// Read only where no World is current.
class OrphanManager : public MonoSingleton<OrphanManager> {};

namespace Deep {
class NestedManager : public MonoSingleton<NestedManager> {};
}  // namespace Deep

// Reads its own Instance while Instance is making it.
class SelfReadingManager : public MonoSingleton<SelfReadingManager> {
 public:
  SelfReadingManager* seenAtCreation = nullptr;

 protected:
  // The base step runs first, and the read after it must answer this same object. If Instance did
  // not yet know the object it is making, the nested read would start making another.
  void onCreate() override {
    MonoSingleton::onCreate();
    seenAtCreation = Instance();
  }
};

}  // namespace Vantor

namespace core_testing {
namespace {

using Vantor::ProbeManager;

// Runs `read` in its onDestroy (so, at quit, while the World goes).
class QuitReader : public engine::Behaviour {
 public:
  // Takes the read as a function, so each test decides what is asked and where the answer is
  // stored. The function captures test locals by reference, so the World has to end before those
  // locals do.
  explicit QuitReader(std::function<void()> read) : read_(std::move(read)) {}

 protected:
  void onDestroy() override { read_(); }

 private:
  std::function<void()> read_;
};

class MonoSingletonTest : public CoreFixture {
 protected:
  MonoSingletonTest() { ProbeManager::made = 0; }

  ProbeManager& place(const char* name) { return world().createObject(name).addComponent<ProbeManager>(); }

  // Registers a scene of that name on first use, with a builder that adds nothing, then loads it
  // and runs a frame. A failed ASSERT here leaves only this helper, not the calling test.
  void loadScene(const char* name) {
    if (!world().hasScene(name)) world().registerScene(name, [](engine::World&, engine::Scene&) {});
    ASSERT_TRUE(world().loadScene(name));
    frame();
  }
};

TEST_F(MonoSingletonTest, FirstReadMakesOnePersistentObjectNamedAfterTheType) {
  loadScene("First");
  ProbeManager* manager = ProbeManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->object().name(), "Vantor.ProbeManager");
  EXPECT_EQ(manager->object().parent(), nullptr);
  EXPECT_TRUE(manager->object().scene().isPersistent());
  EXPECT_EQ(ProbeManager::Instance(), manager);
  EXPECT_EQ(ProbeManager::made, 1);

  // The reference can report whether its object is still alive after the load, which a raw pointer
  // cannot.
  const engine::Ref<ProbeManager> kept(manager);
  loadScene("Second");
  EXPECT_TRUE(kept.alive());
  EXPECT_EQ(ProbeManager::Instance(), manager);
  EXPECT_EQ(world().findAll<ProbeManager>().size(), 1u);
}

TEST_F(MonoSingletonTest, NamesJoinEveryNamespaceWithDots) {
  EXPECT_EQ(Vantor::Deep::NestedManager::Instance()->object().name(), "Vantor.Deep.NestedManager");
}

// Instance adopts the placed object instead of making its own: the object keeps the name "placed",
// becomes persistent, and the count stays at 1. Without the move to the persistent scene it would
// go with "First".
TEST_F(MonoSingletonTest, AManagerPlacedInTheSceneIsTakenAndKeptAcrossLoads) {
  loadScene("First");
  ProbeManager& placed = place("placed");
  EXPECT_EQ(ProbeManager::Instance(), &placed);
  EXPECT_TRUE(placed.object().scene().isPersistent());
  EXPECT_EQ(placed.object().name(), "placed");
  loadScene("Second");
  EXPECT_EQ(ProbeManager::Instance(), &placed);
  EXPECT_EQ(ProbeManager::made, 1);
}

TEST_F(MonoSingletonTest, SeveralPlacedLogTheErrorAndAnswerTheFirst) {
  ProbeManager& first = place("first");
  ProbeManager& second = place("second");
  engine::log::Capture log(engine::log::Level::Error);
  EXPECT_EQ(ProbeManager::Instance(), &first);
  EXPECT_EQ(log.count("不应该存在多个单例！"), 1u);
  EXPECT_EQ(ProbeManager::Instance(), &first);  // found once, not searched again
  EXPECT_EQ(log.count("不应该存在多个单例！"), 1u);
  frame();
  EXPECT_FALSE(second.isDestroying());  // the others are left alone
  EXPECT_EQ(ProbeManager::made, 2);
}

// The end of a manager that is not the instance must not disturb the one that is. The count stays
// at 2, the two placed by hand, so no replacement was made.
TEST_F(MonoSingletonTest, DestroyingADuplicateLeavesTheInstance) {
  ProbeManager& first = place("first");
  ProbeManager& second = place("second");
  engine::log::Capture log(engine::log::Level::Error);
  ASSERT_EQ(ProbeManager::Instance(), &first);
  second.destroy();
  frame();
  EXPECT_EQ(ProbeManager::Instance(), &first);
  EXPECT_EQ(ProbeManager::made, 2);
}

TEST_F(MonoSingletonTest, AfterTheInstanceIsDestroyedInPlayTheNextReadMakesANewOne) {
  ProbeManager* first = ProbeManager::Instance();
  first->destroy();
  frame();
  // The new pointer is not compared with the old one, since the memory may be reused. The count of
  // 2 and the single live manager show that a second one was made.
  ProbeManager* second = ProbeManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(world().findAll<ProbeManager>().size(), 1u);
  EXPECT_EQ(ProbeManager::made, 2);
}

TEST_F(MonoSingletonTest, TheTypeMayReadItsInstanceWhileItIsBeingMade) {
  Vantor::SelfReadingManager* manager = Vantor::SelfReadingManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->seenAtCreation, manager);
  EXPECT_EQ(world().findAll<Vantor::SelfReadingManager>().size(), 1u);
}

// At quit the World destroys the open scene's roots, then the persistent ones, each in order.
struct QuitCase {
  const char* name;
  bool managerMade;         // the manager was read before the quit
  // The persistent roots are destroyed after the open scene's, so this decides whether the reader
  // runs before or after the manager is gone.
  bool readerAfterManager;  // the reader's object is persistent, after the manager's
  bool answersInstance;
};

class QuitTest : public MonoSingletonTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, ReadsWhileTheWorldQuits) {
  const QuitCase& c = GetParam();
  // Stays empty if the reader never ran, which is a different failure from a reader that ran and
  // got null.
  std::optional<bool> answered;
  engine::SceneObject& reader = world().createObject("reader");
  reader.addComponent<QuitReader>([&] { answered = ProbeManager::Instance() != nullptr; });
  if (c.managerMade) {
    ASSERT_NE(ProbeManager::Instance(), nullptr);
  }
  // Has to follow the read of Instance above: persistent objects go in order, and the reader must
  // stand behind the manager.
  if (c.readerAfterManager) world().markPersistent(reader);
  // The baseline is 1 when the manager was made and 0 when it was not, so the same check serves
  // all three cases.
  const int madeBeforeQuit = ProbeManager::made;

  quit();
  ASSERT_TRUE(answered.has_value());
  EXPECT_EQ(*answered, c.answersInstance);
  EXPECT_EQ(ProbeManager::made, madeBeforeQuit);  // nothing is made at quit
}

// In the first case the reader is in the open scene and goes before the persistent manager, so it
// still gets an answer. In the second it goes after the manager and gets null. In the third no
// manager ever existed, and the read must not create one in a World that is ending.
INSTANTIATE_TEST_SUITE_P(
    MonoSingleton, QuitTest,
    ::testing::Values(QuitCase{"ReadBeforeTheManagerGoes", true, false, true},
                      QuitCase{"ReadAfterTheManagerWent", true, true, false},
                      QuitCase{"NeverMadeIsNotMadeAtQuit", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonoSingletonTest, ADuplicateDestroyedAtQuitLeavesTheInstance) {
  ProbeManager& kept = place("kept");
  ASSERT_EQ(ProbeManager::Instance(), &kept);  // the only one: kept across loads from now on
  place("duplicate");                           // in the open scene, so it goes first at quit
  ProbeManager* answered = nullptr;
  // Created after the duplicate in the same scene, so by the time this reads, the duplicate is
  // already destroyed and the persistent one is still there.
  world().createObject("reader").addComponent<QuitReader>([&] { answered = ProbeManager::Instance(); });

  quit();
  EXPECT_EQ(answered, &kept);
}

TEST_F(MonoSingletonTest, ANewWorldAfterAQuitGetsItsOwnInstance) {
  ASSERT_NE(ProbeManager::Instance(), nullptr);
  quit();
  engine::World next;
  // Makes the new World the current one. It is declared after the World, so it is undone first.
  core::GameContext::Scope context(next);
  ProbeManager* manager = ProbeManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&manager->world(), &next);
}

// Uses no fixture, because a fixture would provide a World.
TEST(MonoSingletonNoWorldTest, WithoutACurrentWorldAnswersNullAndSaysWhy) {
  engine::log::Capture log(engine::log::Level::Error);
  EXPECT_EQ(Vantor::OrphanManager::Instance(), nullptr);
  EXPECT_TRUE(log.contains("Vantor.OrphanManager: no current World"));
}

}  // namespace
}  // namespace core_testing
