// The car shop in the real hall: the card grid and its stagger, choosing a card with the
// hit-point difference, and USE taking the card tapped last.
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CarItem.h"
#include "frontend/ChooseCarShop.h"
#include "frontend/HallPageFixture.h"
#include "frontend/NavigationBtn.h"
#include "frontend/ShopBuffPar.h"
#include "frontend/ShopCarItem.h"
#include "frontend/ShopUseParAnim.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the shop's small rules as plain static functions first, then the page as a player reaches
// it through the hall. Card taps and USE are fired through the buttons' onClick, and the results
// are read from the page's texts and active flags and from PlayerCenter. PlayerCenter keeps two
// separate indices, the car in use and the car chosen, and much of what is checked follows from
// the difference between them. Scales and positions are tweened, so tests wait before reading
// their end values.
TEST(CarShopRulesTest, CardsPopInFromTheFirstAndShrinkFromTheLast) {
  struct Case {
    int k;
    int count;
    float open;
    float close;
  };
  // The starts are spread over 0.2 s in steps of 0.2 / count. With 8 cards a step is 0.025 s: card
  // 3 opens after 4 steps (0.1) and closes after the 4 cards behind it (0.1). A lone card opens at
  // 0.2 and closes at 0.
  for (const Case& c : {Case{0, 8, 0.025f, 0.175f}, Case{7, 8, 0.2f, 0}, Case{3, 8, 0.1f, 0.1f}, Case{0, 1, 0.2f, 0}}) {
    EXPECT_FLOAT_EQ(ShopCarItem::OpenStart(c.k, c.count), c.open) << c.k << "/" << c.count;
    EXPECT_FLOAT_EQ(ShopCarItem::CloseStart(c.k, c.count), c.close) << c.k << "/" << c.count;
  }
}

TEST(CarShopRulesTest, TheHitPointDifferenceIsSignedAndEmptyWhenEqual) {
  for (const auto& [d, text] : std::vector<std::pair<int, std::string>>{{0, ""}, {2, "+2"}, {-2, "-2"}, {-1, "-1"}}) {
    EXPECT_EQ(ChooseCarShop::HpDiffText(d), text) << d;
  }
}

class CarShopTest : public frontend_testing::HallPageFixture {
 protected:

  // Goes through the navigation button and waits out the page change, so the cards have popped in
  // when a test starts. It returns void because ASSERT_NE needs that, and `shop` may be used only
  // after this call.
  void reachShop() {
    reachHall();
    world().findFirst<NavigationBtn>()->OnClickBtn(NavigationBtn::SHOP);
    wait(0.6);
    shop = world().findFirst<ChooseCarShop>();
    ASSERT_NE(shop, nullptr);
  }
  // Fires the click event directly, with no pointer position or raycast involved. Children of the
  // shop object are the cards in grid order, so `i` is also the car index for 0 to 6.
  void tapCard(int i) { shop->object().child(static_cast<size_t>(i))->getComponent<engine::ui::Button>()->onClick.invoke(); }
  bool useShown() const { return shop->USE->object().activeSelf(); }
  bool inUseShown() const { return shop->isUse->activeSelf(); }

  ChooseCarShop* shop = nullptr;
};

TEST_F(CarShopTest, TheGridHasACardPerCarAndAClosingComingSoonCard) {
  reachShop();
  const engine::SceneObject& grid = shop->object();
  ASSERT_EQ(grid.childCount(), 8u) << "seven cars and the coming-soon card";
  // Stops one short of the end: the last child has no car, and reading its tableCar would be
  // invalid.
  for (size_t i = 0; i + 1 < grid.childCount(); ++i) {
    const CarItem& card = *grid.child(i)->getComponent<CarItem>();
    ASSERT_TRUE(card.tableCar.has_value());
    EXPECT_EQ(card.tableCar->Index, static_cast<int>(i));
    EXPECT_EQ(card.hpaddNum->text(), fmt::format("+{}", card.tableCar->AddNum));
    EXPECT_FLOAT_EQ(grid.child(i)->transform().localScale().x, 1.0f) << "popped in, card " << i;
  }
  const engine::SceneObject& last = *grid.child(7);
  // An empty tableCar is what marks the coming-soon card; its "wait" object takes the place of the
  // hit-point label.
  EXPECT_FALSE(last.getComponent<CarItem>()->tableCar.has_value());
  EXPECT_TRUE(last.findChild("wait")->activeSelf());
  EXPECT_FALSE(last.findChild("hpAddNum")->activeSelf());

  // Neither USE nor the in-use mark fits a card without a car, so both must be hidden.
  tapCard(7);
  EXPECT_FALSE(useShown());
  EXPECT_FALSE(inUseShown());
  EXPECT_EQ(PlayerCenter::Instance()->ChooseCarIdx(), 0) << "the coming-soon card chooses nothing";
}

TEST_F(CarShopTest, ChoosingShowsTheHitPointDifferenceToTheCarInUse) {
  reachShop();
  ASSERT_EQ(PlayerCenter::Instance()->CarIndex(), 0);  // AddNum 0
  struct Case {
    int card;
    const char* sub;
    bool up;
    bool down;
    bool use;
  };
  // Cars 5 (AddNum 3), 1 (AddNum 1), then the car in use.
  for (const Case& c : {Case{5, "+3", true, false, true}, Case{1, "+1", true, false, true}, Case{0, "", false, false, false}}) {
    // The text is the tapped card's AddNum minus that of the car in use: 3 - 0 gives "+3", 1 - 0
    // gives "+1", and 0 - 0 gives an empty text with both arrows hidden.
    tapCard(c.card);
    EXPECT_EQ(shop->hpSub->text(), c.sub) << c.card;
    EXPECT_EQ(shop->hpaddimg->activeSelf(), c.up) << c.card;
    EXPECT_EQ(shop->hpsubimg->activeSelf(), c.down) << c.card;
    EXPECT_EQ(useShown(), c.use) << c.card;
    EXPECT_EQ(inUseShown(), !c.use) << c.card;
    // Lets the enlarge tween of this card finish before the next tap.
    wait(0.2);
  }
  // From a car in use with more hit points, a weaker car shows the loss.
  PlayerCenter::Instance()->CarIndex(6);  // AddNum 4
  // Car 6 is now in use, so the difference is 2 - 4 = -2 and the other arrow shows.
  tapCard(3);                             // AddNum 2
  EXPECT_EQ(shop->hpSub->text(), "-2");
  EXPECT_TRUE(shop->hpsubimg->activeSelf());
  EXPECT_FALSE(shop->hpaddimg->activeSelf());
  // A second tap on the chosen card offers USE, even for the car in use.
  wait(0.2);
  tapCard(3);
  EXPECT_TRUE(useShown());
}

TEST_F(CarShopTest, UseTakesTheCardTappedLastEvenInsideTheEnlargeTween) {
  reachShop();
  tapCard(2);
  frame();
  tapCard(4);  // within the 0.1 s enlarge of card 2
  frame();
  // Going back to card 2 while tweens are still running shows that the choice follows the tap and
  // does not wait for an animation to end.
  tapCard(2);
  EXPECT_TRUE(useShown());
  shop->USE->onClick.invoke();
  EXPECT_EQ(PlayerCenter::Instance()->CarIndex(), 2);
  // Taking a car clears the choice to -1, while the index in use is stored and saved.
  EXPECT_EQ(PlayerCenter::Instance()->ChooseCarIdx(), -1);
  EXPECT_EQ(core::SavedPrefs::of(world()).getEncInt("carIndex", -1), 2);
  // Car index 2 is reported to the host as 3, and exactly once despite the three taps.
  EXPECT_EQ(hostCallsWith("\"car_use_click\":3").size(), 1u);
  EXPECT_FALSE(useShown());
  EXPECT_TRUE(inUseShown());
  wait(0.3);
  // The chosen card rests slightly enlarged at 1.05; card 4, whose enlarging was interrupted, must
  // return to 1.
  EXPECT_FLOAT_EQ(shop->object().child(2)->transform().localScale().x, 1.05f);
  EXPECT_FLOAT_EQ(shop->object().child(4)->transform().localScale().x, 1.0f);
}

TEST_F(CarShopTest, TheBonusReadoutSlidesInWithTheShopAndItsButtonAreaRisesOnEveryChoice) {
  reachShop();
  ShopBuffPar& readout = *world().findFirst<ShopBuffPar>();
  PlayerCenter::Instance()->CarIndex(6);  // AddNum 4, on top of the base 1
  // The shop was just opened, so it is closed first to bring the readout to its outer position.
  EventCenter::Dispatch(EventEnum::CloseShop);
  wait(0.3);
  engine::ui::RectTransform& rect = engine::ui::rectOf(readout.object());
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, readout.xxx - ShopBuffPar::kSlideDistance) << "out to the left";
  EXPECT_FLOAT_EQ(readout.desc->transform().localScale().x, 0.0f);

  EventCenter::Dispatch(EventEnum::OpenShop);
  // Read without a frame in between: the opening must not make the readout jump, while its texts
  // are already up to date.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, readout.xxx - ShopBuffPar::kSlideDistance)
      << "a later opening slides from where the closing left it";
  // The base 1 plus car 6's AddNum 4.
  EXPECT_EQ(readout.hp->text(), "5");
  EXPECT_EQ(readout.score->text(), "100%");
  EXPECT_EQ(readout.coin->text(), "100%");
  wait(0.3);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, readout.xxx);
  EXPECT_FLOAT_EQ(readout.desc->transform().localScale().x, 1.0f);

  // A choice changes the button under the showroom: its area drops and rises back.
  const ShopUseParAnim& area = *world().findFirst<ShopUseParAnim>();
  const engine::ui::RectTransform& areaRect = engine::ui::rectOf(area.object());
  tapCard(2);
  // The tap puts the area at `wai` at once, before a frame has run, and the tween then takes it to
  // `nei`; the description restarts from scale 0 in the same way.
  EXPECT_FLOAT_EQ(areaRect.anchoredPosition().y, area.wai);
  EXPECT_FLOAT_EQ(readout.desc->transform().localScale().x, 0.0f) << "the description pops again";
  wait(0.3);
  EXPECT_FLOAT_EQ(areaRect.anchoredPosition().y, area.nei);
  EXPECT_FLOAT_EQ(readout.desc->transform().localScale().x, 1.0f);
}

}  // namespace
