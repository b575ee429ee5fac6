/*
 * Checks that coin and star balances are saved, restored and shown. StartInit loads the balances,
 * a setter stores the new value in the preferences and then calls the displays registered for that
 * balance. The label components register themselves and show the current value when they are
 * created, so a test that expects a loaded balance calls StartInit first.
 */
#include "core/CoinStarManager.h"

#include "core/SetCoinNum.h"
#include "core/SetStarNum.h"
#include "engine/graphics/TextMesh.h"
#include "engine/ui/Text.h"
#include "tests/core/LaunchFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CoinStarManagerTest : public core_testing::LaunchFixture {
 protected:
  // It is looked up at each call, so no test holds on to a manager from before relaunch().
  CoinStarManager& manager() { return *CoinStarManager::Instance(); }

  engine::ui::Text& coinLabel(const std::string& name) {
    // The Text is added first because SetCoinNum writes to the one on its own object as soon as it
    // is created.
    engine::SceneObject& object = world().createObject(name);
    engine::ui::Text& text = object.addComponent<engine::ui::Text>();
    object.addComponent<SetCoinNum>();
    return text;
  }
};

// Counts its calls; registers itself with the manager.
class Display : public engine::Behaviour {
 public:
  void Refresh() { ++calls; }
  int calls = 0;
};

TEST_F(CoinStarManagerTest, AFreshInstallHas200CoinsAndNoStars) {
  manager().StartInit();
  EXPECT_EQ(manager().CoinNum(), 200);
  EXPECT_EQ(manager().StarNum(), 0);
}

TEST_F(CoinStarManagerTest, EveryChangeIsSavedAndReadBackAtTheNextLaunch) {
  manager().StartInit();
  manager().CoinNum(1234);
  manager().StarNum(17);
  // The fallback of -1 differs from the expected values, so a missing entry can't pass for a saved
  // one.
  EXPECT_EQ(prefs().getEncInt("coinNum", -1), 1234);
  EXPECT_EQ(prefs().getEncInt("starNum", -1), 17);

  // This starts over without the old manager's memory, so the values below must come from the
  // store.
  relaunch();
  manager().StartInit();
  EXPECT_EQ(manager().CoinNum(), 1234);
  EXPECT_EQ(manager().StarNum(), 17);
}

TEST_F(CoinStarManagerTest, DisplaysAreToldOncePerChangeInRegistrationOrder) {
  std::vector<std::string> order;
  struct Named : engine::Behaviour {
    std::vector<std::string>* order = nullptr;
    void Refresh() { order->push_back(object().name()); }
  };
  Named& first = world().createObject("first").addComponent<Named>();
  Named& second = world().createObject("second").addComponent<Named>();
  // Refresh uses this pointer without a check, so it must be set before the first change of the
  // balance.
  first.order = second.order = &order;
  manager().AddCoinCB({&first, &Named::Refresh});
  manager().AddCoinCB({&second, &Named::Refresh});
  // The same object with the same method counts as a duplicate, so "first" is still told once per
  // change and keeps its place.
  manager().AddCoinCB({&first, &Named::Refresh});  // already registered

  manager().CoinNum(5);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(manager().CallBackCoinNum.size(), 2u);
  EXPECT_TRUE(manager().CallBackStarNum.empty());

  order.clear();
  manager().CoinNum(5);  // the same value still saves and refreshes
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(prefs().getEncInt("coinNum", -1), 5);
}

TEST_F(CoinStarManagerTest, CoinAndStarDisplaysAreSeparate) {
  Display& coins = world().createObject("coins").addComponent<Display>();
  Display& stars = world().createObject("stars").addComponent<Display>();
  manager().AddCoinCB({&coins, &Display::Refresh});
  manager().AddStarCB({&stars, &Display::Refresh});
  manager().StarNum(3);
  EXPECT_EQ(coins.calls, 0);
  EXPECT_EQ(stars.calls, 1);
}

TEST_F(CoinStarManagerTest, LabelsShowTheBalanceAndFollowEveryChange) {
  manager().StartInit();
  engine::ui::Text& a = coinLabel("a");
  engine::ui::Text& b = coinLabel("b");
  EXPECT_EQ(a.text(), "200") << "refreshed at creation";

  engine::SceneObject& starObject = world().createObject("star3d");
  engine::TextMesh& mesh = starObject.addComponent<engine::TextMesh>();
  starObject.addComponent<SetStarNum>();
  EXPECT_EQ(mesh.text(), "0");

  // A negative balance is stored and shown as it is, not raised to zero.
  manager().CoinNum(-3);
  manager().StarNum(42);
  EXPECT_EQ(a.text(), "-3");
  EXPECT_EQ(b.text(), "-3");
  EXPECT_EQ(mesh.text(), "42");
}

TEST_F(CoinStarManagerTest, AnAssignedTextIsKept) {
  engine::ui::Text& assigned = world().createObject("assigned").addComponent<engine::ui::Text>();
  engine::SceneObject& object = world().createObject("label");
  engine::ui::Text& own = object.addComponent<engine::ui::Text>();
  {
    // The scope delays creation until it closes. Without it the label would be created before
    // m_Content is set and would take the Text on its own object.
    engine::World::BuildScope build(world());  // wired before its creation, as a scene builder does
    object.addComponent<SetCoinNum>().m_Content = &assigned;
  }
  // StartInit hasn't run here, so the balance is still 0 and not the 200 of a new install.
  EXPECT_EQ(assigned.text(), "0");
  EXPECT_EQ(own.text(), "");
}

TEST_F(CoinStarManagerTest, DestroyedDisplaysAreSkippedAndDropped) {
  manager().StartInit();
  engine::ui::Text& kept = coinLabel("kept");
  engine::ui::Text& gone = coinLabel("gone");
  engine::SceneObject& goneObject = gone.object();
  world().destroy(goneObject);
  manager().CoinNum(7);  // destroy() asked: that display is already dead
  EXPECT_EQ(kept.text(), "7");
  // The object lives until the next frame, so its Text can still be read and shows the value from
  // before destroy().
  EXPECT_EQ(gone.text(), "200");
  frame();               // the object is gone now

  manager().CoinNum(8);
  EXPECT_EQ(kept.text(), "8");
  coinLabel("next");
  // Three labels registered in total: "kept", "gone" and "next". Two entries remain once the dead
  // one is removed.
  EXPECT_EQ(manager().CallBackCoinNum.size(), 2u) << "the dead display was dropped";
}

}  // namespace
