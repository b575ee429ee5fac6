/*
 * Checks the two ways of having a single object, a plain one made on first read and a scene
 * component found or made through the current world, and then the context that names that world.
 * The probe classes count constructions and Init() calls, so a repeated creation shows up as a
 * number. The component tests need the fixture's world, while the context test starts with none
 * set.
 */
#include "core/MonoSin.h"
#include "core/Singleton.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace Vantor {

class ProbeAds : public Singleton<ProbeAds> {
 public:
  ProbeAds() { ++made; }
  static inline int made = 0;
};

class ProbeSin : public Common::MonoSin<ProbeSin> {
 public:
  void Init() override { ++inits; }
  int inits = 0;
};

}  // namespace Vantor

namespace core_testing {
namespace {

using Vantor::ProbeSin;

TEST(SingletonTest, FirstReadMakesTheOneObject) {
  Vantor::ProbeAds& first = Vantor::ProbeAds::Instance();
  EXPECT_EQ(&Vantor::ProbeAds::Instance(), &first);
  // The count is a static shared by the whole process, so it stays 1 only as long as nothing else
  // constructs a ProbeAds.
  EXPECT_EQ(Vantor::ProbeAds::made, 1);
}

using MonoSinTest = CoreFixture;

TEST_F(MonoSinTest, FirstReadMakesAnObjectNamedSingletonOfTheType) {
  world().registerScene("Next", [](engine::World&, engine::Scene&) {});
  ProbeSin* made = ProbeSin::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->object().name(), "Singleton of Vantor.ProbeSin");
  EXPECT_EQ(made->inits, 1);
  EXPECT_EQ(ProbeSin::Instance(), made);
  EXPECT_EQ(made->inits, 1);

  // Loading another scene replaces the current one; the component must survive it without a second
  // one appearing.
  world().loadScene("Next");
  frame();
  EXPECT_EQ(ProbeSin::Instance(), made);
  EXPECT_EQ(world().findAll<ProbeSin>().size(), 1u);
}

TEST_F(MonoSinTest, TheLastCreatedIsTheInstanceAndIsKeptAcrossLoads) {
  ProbeSin& first = world().createObject("first").addComponent<ProbeSin>();
  ProbeSin& second = world().createObject("second").addComponent<ProbeSin>();
  // Creating a component makes it the instance even if one exists already; the earlier one stays
  // alive and persistent.
  EXPECT_EQ(ProbeSin::Instance(), &second);
  EXPECT_TRUE(first.object().scene().isPersistent());
  EXPECT_TRUE(second.object().scene().isPersistent());
  EXPECT_EQ(second.inits, 1);
}

TEST_F(MonoSinTest, AFoundComponentIsInitialisedAgain) {
  ProbeSin& first = world().createObject("first").addComponent<ProbeSin>();
  ProbeSin& second = world().createObject("second").addComponent<ProbeSin>();
  second.destroy();
  frame();
  EXPECT_EQ(ProbeSin::Instance(), &first);
  // The first Init() came with its creation. Once the second component is gone, the next read
  // finds this one and initialises it again, giving 2; the read after that changes nothing.
  EXPECT_EQ(first.inits, 2);
  EXPECT_EQ(ProbeSin::Instance(), &first);
  EXPECT_EQ(first.inits, 2);
}

TEST_F(MonoSinTest, ReadDuringASceneBuildStillAnswersTheMadeComponent) {
  ProbeSin* seen = nullptr;
  world().registerScene("Built", [&](engine::World&, engine::Scene&) { seen = ProbeSin::Instance(); });
  world().loadScene("Built");
  frame();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(ProbeSin::Instance(), seen);
  EXPECT_EQ(seen->inits, 1);  // its creation ran once the build ended
  EXPECT_TRUE(seen->object().scene().isPersistent());
}

TEST(GameContextTest, ScopesNestAndRestore) {
  EXPECT_EQ(core::GameContext::world(), nullptr);
  engine::World outer;
  engine::World inner;
  {
    core::GameContext::Scope outerScope(outer);
    const auto outerSerial = core::GameContext::serial();
    {
      core::GameContext::Scope innerScope(inner);
      EXPECT_EQ(core::GameContext::world(), &inner);
      // Each scope has its own serial, by which a change of world can be noticed. Closing the
      // inner scope brings back the outer serial, and 0 means that no scope is open.
      EXPECT_NE(core::GameContext::serial(), outerSerial);
    }
    EXPECT_EQ(core::GameContext::world(), &outer);
    EXPECT_EQ(core::GameContext::serial(), outerSerial);
  }
  EXPECT_EQ(core::GameContext::world(), nullptr);
  EXPECT_EQ(core::GameContext::serial(), 0u);
}

}  // namespace
}  // namespace core_testing
