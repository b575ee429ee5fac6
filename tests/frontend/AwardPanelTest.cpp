// The award panel in the real result scene: which pick is steered to the best reward, what the
// player is paid and when, and what is kept for the next panel.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AwardItem.h"
#include "frontend/AwardPanel.h"
#include "tests/frontend/ResultFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using result_testing::ResultFixture;
using Vantor::GameResultScene;

// Drives the award panel inside an opened result scene, from seeded preferences to the wallet.
// panel() writes the history that decides the steering, opens the scene and the panel, and waits
// for the fade; the tests then press cards through their buttons and the confirm button through
// TipAndBtn. Card 0 is the best reward and card i holds 10 * i coins, which the expected sums rely
// on. Time must be advanced with runFor before faces, fades or a counted-up wallet are read.
class AwardPanelTest : public ResultFixture {
 protected:
  // A won result whose panel has been filled and faded in; `openedBefore` panels were opened
  // earlier, the last of them ending without the best reward when `lastWithoutBest`.
  AwardPanel& panel(int openedBefore, bool lastWithoutBest) {
    // The table and both preferences are set before the scene opens, so that the panel finds this
    // history and not that of an earlier case.
    useGiftTable(3);
    prefs().setEncInt(AwardPanel::HISTNUM, openedBefore);
    prefs().setInt(AwardPanel::kLastNoGetBest, lastWithoutBest ? 1 : 0);
    GameResultScene& root = open(true, 100);
    root.award_panel->Open();
    runFor(0.5);
    return *root.award_panel;
  }
  static AwardItem& card(AwardPanel& p, size_t i) { return *p.Items().at(i); }
  void pick(AwardPanel& p, size_t i) { card(p, i).object().getComponent<engine::ui::Button>()->press(); }
};

TEST_F(AwardPanelTest, FillsNineCardsOnceAndCountsTheOpening) {
  AwardPanel& p = panel(4, false);
  ASSERT_EQ(p.Items().size(), 9u);
  EXPECT_EQ(p.Best().get(), p.Items()[0].get());
  EXPECT_EQ(p.Best()->Type(), AwardType::cloth);
  for (size_t i = 1; i < 9; ++i) EXPECT_EQ(card(p, i).CoinNum(), static_cast<int>(10 * i)) << i;
  EXPECT_FLOAT_EQ(p.MCanvasGroup().alpha, 1.0f);
  EXPECT_TRUE(p.MCanvasGroup().blocksRaycasts);
  // Opening adds one to the stored count, 4 to 5; the second Open below must leave it there.
  EXPECT_EQ(prefs().getEncInt(AwardPanel::HISTNUM, 0), 5);
  p.Open();
  runFor(0.3);
  EXPECT_EQ(p.Items().size(), 9u) << "a second Open adds no cards";
  EXPECT_EQ(prefs().getEncInt(AwardPanel::HISTNUM, 0), 5);
}

TEST_F(AwardPanelTest, PicksAreSteeredToTheBestRewardByTheRules) {
  struct Case {
    const char* what;
    int openedBefore;
    bool lastWithoutBest;
    std::vector<size_t> picks;  // cards in list order (0 is the best reward)
    int bestAtPick;             // the pick that turns the best reward; -1: none
  };
  const Case cases[] = {
      {"first panel ever: the first pick", 0, false, {3, 4, 5}, 0},
      {"second panel: its last pick", 1, false, {3, 4, 5}, 2},
      {"second panel where the best came by luck: no more steering", 1, false, {0, 4, 5}, 0},
      {"after a panel without it: the last pick", 6, true, {3, 4, 5}, 2},
      {"a later panel after one with it: luck alone", 6, false, {3, 4, 5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AwardPanel& p = panel(c.openedBefore, c.lastWithoutBest);
    int expectedCoins = 0;
    for (size_t n = 0; n < c.picks.size(); ++n) {
      AwardItem& picked = card(p, c.picks[n]);
      // Read before the press, because a steered pick moves the best reward into this place.
      const int place = picked.Index();
      // A pick of card 0 itself is luck, not steering, even when it is the expected pick.
      const bool steered = static_cast<int>(n) == c.bestAtPick && c.picks[n] != 0;
      pick(p, c.picks[n]);
      // The second condition matters for -1: each n is at least -1, so without it the best reward
      // would be expected from the first pick on.
      EXPECT_EQ(p.Best()->Already(), static_cast<int>(n) >= c.bestAtPick && c.bestAtPick >= 0) << "pick " << n;
      if (steered) {
        EXPECT_FALSE(picked.Already()) << "the best reward is turned in its place";
        EXPECT_EQ(p.Best()->Index(), place);
      } else if (c.picks[n] != 0) {
        // A steered pick earns no coins, since the chosen card stays unturned. In the second case
        // cards 3 and 4 pay 30 + 40 = 70 and card 5 adds nothing.
        expectedCoins += picked.CoinNum();
      }
    }
    EXPECT_EQ(p.CoinsWon(), expectedCoins);
    // The flag is left for the next panel: 1 when three picks went by without the best reward, 0
    // when it was turned.
    EXPECT_EQ(prefs().getInt(AwardPanel::kLastNoGetBest, -1), c.bestAtPick < 0 ? 1 : 0);
  }
}

// History 6 with the flag at 0 means no steering, so the cards pressed are the cards turned.
TEST_F(AwardPanelTest, ATurnedCardShowsItsFaceAndOnlyThreePicksCountAndNoCardTwice) {
  AwardPanel& p = panel(6, false);
  pick(p, 1);
  runFor(0.5);
  EXPECT_FALSE(card(p, 1).NoClick->activeSelf());
  EXPECT_TRUE(card(p, 1).awardicon->object().activeSelf());
  EXPECT_EQ(card(p, 1).awardname->text(), "x10");
  EXPECT_FLOAT_EQ(card(p, 1).transform().localScale().x, 1);
  EXPECT_TRUE(card(p, 2).NoClick->activeSelf()) << "the others stay face down";
  pick(p, 1);
  EXPECT_EQ(p.Picks(), 1) << "a turned card is ignored";
  pick(p, 2);
  pick(p, 3);
  // The fourth distinct card comes after the three picks are used up, so it neither turns nor adds
  // its 40 coins.
  pick(p, 4);
  EXPECT_EQ(p.Picks(), 3);
  EXPECT_FALSE(card(p, 4).Already());
  EXPECT_EQ(p.CoinsWon(), 10 + 20 + 30);
}

TEST_F(AwardPanelTest, CoinsWithoutTheBestArePaidOnceWhenConfirmed) {
  AwardPanel& p = panel(6, false);
  wallet->CoinNum(100);
  for (size_t i : {1, 2, 3}) pick(p, i);
  runFor(0.5);
  EXPECT_EQ(wallet->CoinNum(), 100) << "nothing before the confirm";
  ASSERT_TRUE(p.TipAndBtn->interactable());
  p.TipAndBtn->press();
  // Input is cut off at the press itself, before the panel has faded.
  EXPECT_FALSE(p.MCanvasGroup().blocksRaycasts);
  runFor(0.5);
  // Cards 1, 2 and 3 give 10 + 20 + 30 = 60 on top of 100, and the saved amount must match the
  // wallet.
  EXPECT_EQ(wallet->CoinNum(), 160);
  EXPECT_EQ(prefs().getEncInt("coinNum", 0), 160);
  p.TipAndBtn->press();
  runFor(0.5);
  EXPECT_EQ(wallet->CoinNum(), 160) << "a second confirm pays nothing";
}

TEST_F(AwardPanelTest, WithTheBestTheCoinsArePaidAtOnceAndTheConfirmOnlyCloses) {
  AwardPanel& p = panel(0, false);
  wallet->CoinNum(100);
  bool action = false;
  // Set before the picks, since the best reward is turned by the first of them.
  p.awardAction = [&action] { action = true; };
  for (size_t i : {2, 3, 4}) pick(p, i);  // the first is steered to the best
  runFor(0.5);
  // Card 2 gives way to the best reward, so its 20 coins are missing from the sum; the 70 arrive
  // without a confirm.
  EXPECT_EQ(wallet->CoinNum(), 100 + 30 + 40);
  EXPECT_TRUE(action) << "the gift's action follows the best reward";
  p.TipAndBtn->press();
  runFor(0.5);
  EXPECT_EQ(wallet->CoinNum(), 170);
  EXPECT_FLOAT_EQ(p.MCanvasGroup().alpha, 0.0f);
}

TEST_F(AwardPanelTest, TheCountUpKeepsACreditMadeMeanwhileAndEndsWhenTheScreenGoes) {
  AwardPanel& p = panel(6, false);
  wallet->CoinNum(100);
  for (size_t i : {1, 2, 3}) pick(p, i);
  p.TipAndBtn->press();
  frame(3);
  // Added to the wallet's current value in the middle of the count-up. A count-up that wrote
  // totals worked out at its start would wipe out these 200.
  wallet->CoinNum(wallet->CoinNum() + 200);  // the rating page pays meanwhile
  // Leaving the scene cuts the count-up short; the rest of the 60 must be settled by then, in the
  // wallet and in the saved amount alike.
  world().loadScene("Hall");
  frame();
  EXPECT_EQ(wallet->CoinNum(), 100 + 200 + 60);
  EXPECT_EQ(prefs().getEncInt("coinNum", 0), 360);
}

TEST_F(AwardPanelTest, ACompletedGiftBarOpensThePanel) {
  useGiftTable(2);
  // Starting from 1 with useGiftTable(2), a single win brings the count back to 0 and opens the
  // panel without the test calling Open.
  prefs().setEncInt("already_award", 1);
  GameResultScene& root = open(true, 100);
  // Waits 1.4 s in all, the sum of consecutive stages, before the panel is expected to be filled
  // and opaque.
  runFor(0.3 + 0.2 + 0.4 + 0.5);
  EXPECT_EQ(prefs().getEncInt("already_award", -1), 0);
  ASSERT_EQ(root.award_panel->Items().size(), 9u);
  EXPECT_FLOAT_EQ(root.award_panel->MCanvasGroup().alpha, 1.0f);
}

}  // namespace
