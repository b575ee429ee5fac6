// The result screen through the real scene flow: what it records for the played song and the
// player, the song it offers, the one way out it allows, the return button's timing and the
// Next hold before a gift completes.
#include "core/AllTables.h"
#include "core/CoinStarManager.h"
#include "core/EventCenter.h"
#include "core/SavedPrefs.h"
#include "core/assets/MyAAManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AwardPanel.h"
#include "frontend/AwardSlider.h"
#include "frontend/GameResultScene.h"
#include "frontend/LoadInter.h"
#include "frontend/MonoGameResultNextButtonLightEffect.h"
#include "frontend/MonoRollingText.h"
#include "frontend/ResultMusic.h"
#include "frontend/ResultScoreAnim.h"
#include "frontend/UnLockAnimPanel.h"
#include "gameplay/WinCheck.h"
#include "scenes/result/GameResultSceneBuilder.h"
#include "support/PumpUntil.h"
#include "tests/core/tables/TableTestSupport.h"
#include "tests/frontend/ResultFixture.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Corvane::Excel2Json::Export::AllTables;
using result_testing::ResultFixture;
using Vantor::EnumDotData;
using Vantor::GameResultScene;
using Vantor::MyAAManager;

// Each row sets the saved values, opens a new result scene and reads back what creation wrote. The
// run count grows by one only when the score is not 0, stars are stored unless this is a new
// player's first result, and the old win is written only for a returning player who won. In the
// second row the count goes from 1 to 2, the song stores 2 stars, the wallet goes from 10 to 12
// and "old_win_id" becomes US002.
TEST_F(ResultFixture, CreationRecordsTheRunInOrder) {
  struct Case {
    const char* what;
    bool won;
    bool newPlayer;
    int playNumBefore;
    int score;
    int stars;
    int expectPlayNum;
    int expectXj;       // the played song's stored stars afterwards
    bool expectOldWin;  // "old_win_id" written with the offered song
  };
  const Case cases[] = {
      {"first result of an installation: stars not recorded yet", true, true, 0, 500, 2, 1, 0, false},
      {"a returning player's win", true, false, 1, 500, 2, 2, 2, true},
      {"a score of 0 leaves the run count", false, false, 3, 0, 0, 3, 0, false},
      {"a returning player's loss writes no old win", false, false, 1, 120, 1, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one set of saved values, so what the row before wrote is cleared first. The
    // song must start with 0 stars here, because the wallet check takes the whole stored number as
    // the gain.
    prefs().setEncInt("US001xj", 0);
    prefs().setEncString("old_win_id", "");
    config->Play_num(c.playNumBefore);
    wallet->StarNum(10);
    // Opening after a win moves musicItem on to the offered song, so a row without this line would
    // record its stars under US002.
    music->musicItem = *music->itemList.find("US001");
    music->nextItem = *music->itemList.find("US002");
    world().time().setTimeScale(0);  // left frozen by a pause
    GameResultScene& root = open(c.won, c.score, c.stars, 0, c.newPlayer);
    EXPECT_EQ(root.PlayedItem()->musicId, "US001");
    EXPECT_EQ(root.WasNewPlayer(), c.newPlayer);
    EXPECT_EQ(config->Play_num(), c.expectPlayNum);
    EXPECT_EQ(prefs().getEncInt("US001xj", 0), c.expectXj);
    EXPECT_EQ(wallet->StarNum(), 10 + c.expectXj);
    // With the value emptied at the top of the row, an empty string here proves that nothing was
    // written, not merely that it stayed the same.
    EXPECT_EQ(prefs().getEncString("old_win_id", ""), c.expectOldWin ? "US002" : "");
    // The scene remembers what the player was when it opened, while the config flag is already
    // cleared. Code that needs the earlier state has to ask WasNewPlayer.
    EXPECT_FALSE(config->IsNewPlayer());
    // The row froze time at 0, so a scale of 1 can only come from opening the result.
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  }
}

// The batch hangs on the count of wins, not of results: the count runs 0, 1, 1, 2 over a win, a
// loss and a win, and the download begins at 2.
TEST_F(ResultFixture, TheSecondWinStartsTheCarDownloadsAndOnlyIt) {
  MyAAManager& aa = *MyAAManager::Instance();
  const std::string batch(MyAAManager::kStartupBatchKey);
  config->Finished_Num(0);
  open(true, 100);
  runFor(0.2);
  EXPECT_EQ(config->Finished_Num(), 1);
  EXPECT_FALSE(aa.IsBeginDownload(batch)) << "the first win";
  // A loss between the two wins separates the two ways of counting. If results were counted, the
  // batch would already begin here.
  open(false, 100);
  runFor(0.2);
  EXPECT_EQ(config->Finished_Num(), 1) << "a loss is not a finish";
  EXPECT_FALSE(aa.IsBeginDownload(batch));
  open(true, 100);
  runFor(0.2);
  EXPECT_EQ(config->Finished_Num(), 2);
  EXPECT_TRUE(aa.IsBeginDownload(batch)) << "the second win starts the batch";
}

// Two car indices are run with opposite outcomes, so both the way the car arrives and the state it
// ends in are covered by two rows.
TEST_F(ResultFixture, TheCarOfTheRunIsShownBuiltInOrByAddressAndMovesForTheResult) {
  struct Case {
    int carIndex;
    bool won;
    const char* state;  // the car's animator state once it has started
  };
  for (const Case& c : {Case{1, true, "win"}, Case{4, false, "fail"}}) {
    SCOPED_TRACE(c.carIndex);
    player->CarIndex(c.carIndex);
    GameResultScene& root = open(c.won, 100);
    ASSERT_TRUE(root.cars);
    // The car need not be there when open returns. Frames are pumped until root.cars has a child,
    // and the test gives up after ten seconds instead of hanging.
    ASSERT_TRUE(testing_support::pumpUntil([this] { frame(); }, [&] { return root.cars->childCount() > 0; },
                                           std::chrono::seconds(10)))
        << "car " << c.carIndex << " never arrived";
    // The animator enters its state only after the car has started, which happens in frames after
    // its arrival.
    frame(2);
    // The car hangs one level below a pivot, so the layer and the animator are looked up on the
    // inner object. The count of exactly 1 also catches a car added twice.
    engine::SceneObject& pivot = *root.cars->child(0);
    ASSERT_EQ(pivot.childCount(), 1u);
    engine::SceneObject& car = *pivot.child(0);
    EXPECT_EQ(car.layer(), root.carLayer) << "drawn by the car view's camera only";
    ASSERT_NE(car.getComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(car.getComponent<engine::Animator>()->currentState(), c.state);
  }
}

// The glow and the risen button are expected after both outcomes; only the sparks depend on the
// win.
TEST_F(ResultFixture, TheNextGlowPulsesOnceNextHasRisenAndTheWinSparksOnlyAfterAWin) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    GameResultScene& root = open(won, 100);
    ASSERT_TRUE(root.nextBGT && root.resultEff);
    auto* glow = root.nextBGT->object().getComponent<MonoGameResultNextButtonLightEffect>();
    ASSERT_NE(glow, nullptr);
    // The button has to have arrived before the glow is checked, and 0.3 s is enough for the rise
    // to end exactly on nextTY_NEI.
    runFor(0.3);
    EXPECT_TRUE(glow->Running());
    EXPECT_FLOAT_EQ(root.nextT->anchoredPosition().y, root.nextTY_NEI);
    EXPECT_EQ(root.resultEff->object().activeSelf(), won);
    EXPECT_EQ(root.resultEff->isPlaying(), won);
  }
}

// The same elements are read twice, at rest after the slide in and at their outer places after
// Next was pressed. The outer places come from the scene's own fields, so a changed layout does
// not break the test.
TEST_F(ResultFixture, TheScreenSlidesInAndOutAgain) {
  GameResultScene& root = open(true, 100);
  runFor(0.3);
  EXPECT_FLOAT_EQ(root.CDchild->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(root.starTs[0]->anchoredPosition().y, 50);
  EXPECT_FLOAT_EQ(root.money->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(root.roleshow->anchoredPosition().x, root.roleneix);
  // The bar is scaled through its parent object, not moved, so its arrival shows as a height scale
  // of 1.
  EXPECT_FLOAT_EQ(root.award_slider->object().parent()->transform().localScale().y, 1);
  root.next->press();
  runFor(0.25);
  EXPECT_FLOAT_EQ(root.CDchild->anchoredPosition().x, root.CDX);
  EXPECT_FLOAT_EQ(root.nextT->anchoredPosition().y, root.nextTY_WAI);
  EXPECT_FLOAT_EQ(root.roleshow->anchoredPosition().x, root.rolewai);
}

// The badge has its own animation component, which listens for the closing event by itself. That
// is why the event is dispatched directly here and no button is pressed.
TEST_F(ResultFixture, TheNewBestBadgeSlidesInWhenEarnedAndOutWhenTheScreenCloses) {
  // A stored best of 0 makes the score of 300 a new best; without one the badge is not shown.
  prefs().setEncInt("US001", 0);
  GameResultScene& root = open(true, 300);
  auto* badge = root.newBestImg->getComponent<ResultScoreAnim>();
  ASSERT_NE(badge, nullptr);
  runFor(0.7);
  EXPECT_FLOAT_EQ(engine::ui::rectOf(*root.newBestImg).anchoredPosition().x, badge->xX);
  EventCenter::Dispatch(EventEnum::CloseResult);  // as Next or a song row's play button sends it
  runFor(0.35);
  EXPECT_FLOAT_EQ(engine::ui::rectOf(*root.newBestImg).anchoredPosition().x, badge->wai);
}

// The mark needs a score strictly above the stored best. With 300 stored, another 300 keeps 300
// and shows no mark, 200 changes nothing, and 450 replaces it and shows both the mark and the
// badge.
TEST_F(ResultFixture, BestScoreIsKeptAsAMaximumWithTheNewBestMark) {
  struct Case {
    int best;
    int score;
    int stored;
    bool mark;
  };
  for (const Case& c : {Case{0, 300, 300, true}, Case{300, 300, 300, false}, Case{300, 200, 300, false},
                        Case{300, 450, 450, true}}) {
    SCOPED_TRACE(std::to_string(c.best) + " then " + std::to_string(c.score));
    prefs().setEncInt("US001", c.best);
    // Every row wins, which moves musicItem to the next song, while the best is set and read under
    // US001.
    music->musicItem = *music->itemList.find("US001");
    GameResultScene& root = open(true, c.score);
    EXPECT_EQ(prefs().getEncInt("US001", 0), c.stored);
    EXPECT_EQ(root.newBest->activeSelf(), c.mark);
    EXPECT_EQ(root.newBestImg->activeSelf(), c.mark);
  }
}

// The 35 coins of the run are added to the 200 already there, both in the wallet and in the saved
// value. The default of -1 makes a save that never happened fail the test.
TEST_F(ResultFixture, CoinsOfTheRunArePaidAndSaved) {
  wallet->CoinNum(200);
  open(true, 100, 1, 35);
  EXPECT_EQ(wallet->CoinNum(), 235);
  EXPECT_EQ(prefs().getEncInt("coinNum", -1), 235);
}

// After a win the catalogue's next song is offered, unlocked and already put into musicItem before
// Next is pressed, so the press only has to load. After a loss the played song is offered again.
TEST_F(ResultFixture, NextPlaysTheCatalogueSongAfterAWinAndTheSameAfterALoss) {
  GameResultScene& won = open(true, 100);
  EXPECT_EQ(won.nextItem->musicId, "US002");
  EXPECT_EQ(music->musicItem->musicId, "US002") << "LoadGame plays the offered song";
  EXPECT_TRUE(prefs().getBool("US002unlock", false));
  won.next->press();
  // Next first lets the screen slide out, so the load is counted only after a short run of frames.
  runFor(0.35);
  EXPECT_EQ(loadGameLoads, 1);

  // Played and catalogue song differ on purpose: if a loss wrongly moved on, US003 would be
  // offered in place of US002.
  music->musicItem = *music->itemList.find("US002");
  music->nextItem = *music->itemList.find("US003");
  GameResultScene& lost = open(false, 100);
  EXPECT_EQ(lost.nextItem->musicId, "US002");
  EXPECT_EQ(music->musicItem->musicId, "US002");
}

// With no catalogue song to offer, even a win repeats the played song, so nextItem is never left
// null here.
TEST_F(ResultFixture, AMissingNextSongFallsBackToThePlayedOne) {
  music->nextItem = nullptr;
  GameResultScene& root = open(true, 100);
  ASSERT_NE(root.nextItem, nullptr);
  EXPECT_EQ(root.nextItem->musicId, "US001");
}

// Next is pressed twice and the way back to the hall is called right after it, before a single
// frame runs. Whatever comes after the first press must be ignored, giving one game load and no
// hall load.
TEST_F(ResultFixture, TheFirstWayOutWinsAndLoadsOnce) {
  // A high run count means the hall would otherwise be allowed as a way out, so its refusal comes
  // from the earlier press.
  config->Play_num(5);
  GameResultScene& root = open(true, 100);
  root.next->press();
  root.next->press();
  root.OnBackHall();
  runFor(0.5);
  EXPECT_EQ(loadGameLoads, 1);
  EXPECT_EQ(hallLoads, 0);
}

// The count is 1 before and becomes 2 with this scored run, which is what allows the button. It is
// probed at 1.9 s and at 2.1 s, on both sides of the two second delay.
TEST_F(ResultFixture, TheReturnButtonComesFromTheSecondScoredRunAfterTwoSeconds) {
  config->Play_num(1);
  GameResultScene& root = open(true, 100);
  ASSERT_TRUE(root.button_return);
  EXPECT_FALSE(root.button_return->object().activeSelf());
  runFor(1.9);
  EXPECT_FALSE(root.button_return->object().activeSelf());
  runFor(0.2);
  EXPECT_TRUE(root.button_return->object().activeSelf());
  root.button_return->press();
  frame();
  EXPECT_EQ(hallLoads, 1);
  // The way back to the hall hands over the offered song, not the one just played.
  EXPECT_EQ(music->ResultID, "US002");
}

// The count goes from 0 to 1 here. Five seconds is well beyond the usual two, so the button is
// withheld and not just late.
TEST_F(ResultFixture, NoReturnButtonOnTheFirstScoredRun) {
  config->Play_num(0);
  GameResultScene& root = open(true, 100);
  runFor(5);
  EXPECT_FALSE(root.button_return->object().activeSelf());
}

// The gift needs one point and none is collected, so this win completes it. Next stays locked
// meanwhile, which keeps the player from leaving before the gift has opened; it is still locked at
// 1.9 s and free at 2.1 s.
TEST_F(ResultFixture, NextIsHeldTwoSecondsWhenTheGiftIsOnePointAway) {
  useGiftTable(1);
  prefs().setEncInt("already_award", 0);
  GameResultScene& root = open(true, 100);
  ASSERT_TRUE(root.PendingGiftId().has_value());
  EXPECT_FALSE(root.next->interactable());
  runFor(1.9);
  EXPECT_FALSE(root.next->interactable());
  runFor(0.2);
  EXPECT_TRUE(root.next->interactable());
}

// A gift whose flag is already saved is not pending again. With nothing left to offer, the bar's
// parent is hidden and Next is usable at once, since there is no gift to wait for.
TEST_F(ResultFixture, ATakenGiftIsSkippedAndNoGiftHidesTheBar) {
  useGiftTable(3);
  prefs().setBool("weap_gift_01", true);
  GameResultScene& root = open(true, 100);
  EXPECT_FALSE(root.PendingGiftId().has_value());
  ASSERT_TRUE(root.award_slider);
  EXPECT_FALSE(root.award_slider->object().parent()->activeSelf());
  EXPECT_TRUE(root.next->interactable());
}

// The award action is called directly instead of waiting for a full bar. The first call saves the
// weapon and opens the celebration, whose use button leads on to a game load.
TEST_F(ResultFixture, AWonWeaponGiftGrantsTheWeaponOnceAndItsCelebrationPlaysOn) {
  useGiftTable(3);
  GameResultScene& root = open(true, 100);
  runFor(0.35);
  ASSERT_TRUE(root.award_panel && root.unlockpanel);
  ASSERT_TRUE(root.award_panel->awardAction) << "set after a win";
  root.award_panel->awardAction();
  EXPECT_TRUE(prefs().getBool("weapon1", false));
  EXPECT_TRUE(root.unlockpanel->Open()) << "the celebration shows the weapon";
  ASSERT_TRUE(root.unlockpanel->actionWp);
  root.unlockpanel->UseBtn->press();
  runFor(0.35);
  EXPECT_EQ(loadGameLoads, 1);

  // The flag is set explicitly so that the second half does not depend on the first having granted
  // the weapon.
  prefs().setBool("weapon1", true);
  GameResultScene& again = open(true, 100);
  runFor(0.35);
  again.award_panel->awardAction();
  EXPECT_FALSE(again.unlockpanel->Open()) << "a weapon already granted is not celebrated again";
}

// The wait matches the one in the winning test, so an empty action means it was never set and not
// that it was read too early.
TEST_F(ResultFixture, ALostRunSetsNoAwardAction) {
  useGiftTable(3);
  GameResultScene& root = open(false, 100);
  runFor(0.35);
  EXPECT_FALSE(root.award_panel->awardAction);
}

// Both lookups are dereferenced unchecked, so call this only while a result scene is open. Fetch
// it again after each open, since the page belongs to that scene's world.
LoadInter& ratePage(engine::World& world) { return *world.findObject("LoadInter")->getComponent<LoadInter>(); }

// The visit counter grows with every result, whether or not the page opens. With 3 visits saved
// this is the fourth and the page opens; with 2 or 4 it does not, and a player who has rated never
// sees it, even on the fourth.
TEST_F(ResultFixture, TheRatingPageOpensOnTheFourthResultOnlyForAPlayerWhoHasNotRated) {
  struct Case {
    int visitsBefore;
    bool rated;
    bool opens;
  };
  for (const Case& c : {Case{0, false, false}, Case{2, false, false}, Case{3, false, true}, Case{3, true, false},
                        Case{4, false, false}}) {
    SCOPED_TRACE(std::to_string(c.visitsBefore) + (c.rated ? " rated" : ""));
    prefs().setEncInt("EnterLoadInter", c.visitsBefore);
    prefs().setBool("torating", c.rated);
    open(true, 100);
    frame();
    EXPECT_EQ(prefs().getEncInt("EnterLoadInter", 0), c.visitsBefore + 1);
    EXPECT_EQ(ratePage(world()).Opened(), c.opens);
    EXPECT_EQ(ratePage(world()).ratePage->activeSelf(), c.opens);
  }
}

// The reward is booked at the moment of the press: 50 becomes 250 in the wallet and in the saved
// value before any frame runs. The coins flying afterwards add nothing.
TEST_F(ResultFixture, ConfirmingTheRatingPaysTwoHundredCoinsOnceAndAtOnce) {
  // Three earlier visits make this result the fourth, the one that opens the page.
  prefs().setEncInt("EnterLoadInter", 3);
  wallet->CoinNum(50);
  open(true, 100, 0, 0);
  frame();
  LoadInter& page = ratePage(world());
  ASSERT_TRUE(page.Opened());
  page.ConfirmBtn->press();
  EXPECT_EQ(wallet->CoinNum(), 250) << "credited when the player confirms";
  EXPECT_EQ(prefs().getEncInt("coinNum", 0), 250);
  EXPECT_TRUE(prefs().getBool("torating", false));
  // Confirming again through the method and through the button must not pay a second time, even
  // while the coins are still in flight.
  page.OnConfirm();
  page.ConfirmBtn->press();
  runFor(2);
  EXPECT_EQ(wallet->CoinNum(), 250) << "the flight is only the picture";
  EXPECT_EQ(page.CoinsLanded(), LoadInter::kCoinCount);
  EXPECT_FALSE(page.ratePage->activeSelf()) << "closed once the stars have grown";
  auto* root = dynamic_cast<GameResultScene*>(Vantor::SceneState::Instance());
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->canBeDoneLetLieIdle);
}

// The card and the hall share the saved key of the offered song, US002, and not of the played one.
// The value is the text "yes" or "no", and each press flips it and saves at once.
TEST_F(ResultFixture, TheCardsHeartIsTheHallsFavourite) {
  prefs().setEncString("US002love", "yes");
  GameResultScene& root = open(true, 100);
  ASSERT_TRUE(root.resultMusic);
  ResultMusic& card = *root.resultMusic;
  EXPECT_EQ(card.item->musicId, "US002");
  EXPECT_TRUE(card.IsLove()) << "favoured in the hall, favoured on the card";
  card.setLove->press();
  EXPECT_FALSE(card.IsLove());
  EXPECT_EQ(prefs().getEncString("US002love", ""), "no");
  card.setLove->press();
  EXPECT_EQ(prefs().getEncString("US002love", ""), "yes");
}

// The mark is text in milliseconds, so "12500" gives 12.5 s. Empty, non-numeric and negative text
// give 0, and so does "30x": a number followed by anything else is rejected whole, not read as 30.
TEST(ResultMusicPreview, StartsAtTheListenMarkOrAtZero) {
  struct Case {
    const char* listen;
    float seconds;
  };
  for (const Case& c : {Case{"", 0}, Case{"12500", 12.5f}, Case{"abc", 0}, Case{"-40", 0}, Case{"30x", 0}}) {
    MusicItem item;
    item.ex_listen = c.listen;
    EXPECT_FLOAT_EQ(ResultMusic::PreviewSeconds(item), c.seconds) << c.listen;
  }
}

// The position is that of the text's left edge. In a view 200 wide a rolling name starts at the
// view's left edge, -100; a name of 150 set to the middle starts at -75 and stays there, because
// it fits.
TEST_F(ResultFixture, ALongNameRollsAndWrapsWhileAShortOneStays) {
  GameResultScene& root = open(true, 100);
  ASSERT_TRUE(root.resultMusic);
  auto* roll = dynamic_cast<MonoRollingText*>(root.resultMusic->nameRoll.get());
  ASSERT_NE(roll, nullptr);
  roll->ViewRect->setSizeDelta({200, 80});
  roll->TextRect->setSizeDelta({300, 80});
  // The sizes were changed by hand, so the text is put back to its starting place before that
  // place is checked.
  roll->StopRolling(true);
  EXPECT_FLOAT_EQ(roll->TextRect->anchoredPosition().x, -100);
  roll->rollSpeed = 600;
  roll->BeginRolling();
  runFor(0.5);
  const float x = roll->TextRect->anchoredPosition().x;
  EXPECT_LT(x, -100) << "it moved left";
  EXPECT_GE(x, -510) << "and wrapped before going past the left bound";
  roll->TextRect->setSizeDelta({150, 80});
  roll->beginPosEnum = RollingTextBeginPosEnum::Mid;
  roll->StopRolling(true);
  roll->BeginRolling();
  frame(10);
  EXPECT_FLOAT_EQ(roll->TextRect->anchoredPosition().x, -75);
}

}  // namespace

namespace {

// The gift bar on its own, as the result scene sets it up.
class AwardSliderTest : public gameplay_testing::RunFixture {
 protected:
  // Builds a fresh canvas, bar and reached layer on each call, so element counts start from zero
  // in every row. It also repoints reachedLayer, which therefore has to be read after this call.
  AwardSlider& bar() {
    engine::SceneObject& canvas = engine::ui::createCanvas(world(), "Canvas");
    engine::SceneObject& barObject = engine::ui::createElement(world(), "AwardSlider", canvas);
    engine::SceneObject& reached = engine::ui::createElement(world(), "AlreadyAward", canvas);
    auto& slider = barObject.addComponent<AwardSlider>();
    // Set before the first frame runs, so the slider has its layer by the time it starts.
    slider.parentAlready = &reached;
    reachedLayer = &reached;
    frame();
    return slider;
  }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(world()); }
  // Null until bar() has run, then the layer of the latest bar. The world owns the object.
  engine::SceneObject* reachedLayer = nullptr;
};

// A bar of n points has n - 1 lines between them, so 5 points give 9 elements and 3 reached points
// give 5. A win adds one point and a loss none. Completing the bar saves 0, ready for the next
// gift, and runs the opener.
TEST_F(AwardSliderTest, AdvanceCases) {
  struct Case {
    const char* what;
    int already;
    int max;
    bool lost;
    int saved;            // "already_award" afterwards
    bool opened;          // the opener ran
    size_t barElements;   // points and lines of the whole bar
    size_t reachedAfter;  // elements drawn over it once the advance is in
  };
  const Case cases[] = {
      {"two of five after a win", 2, 5, false, 3, false, 9, 5},
      {"two of five after a loss", 2, 5, true, 2, false, 9, 3},
      {"four of five completes the bar", 4, 5, false, 0, true, 9, 9},
      {"none of three", 0, 3, false, 1, false, 5, 1},
      {"a bar of one point completes at once", 0, 1, false, 0, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->gameResult = c.lost ? Vantor::EnumDotData::lose : Vantor::EnumDotData::win;
    prefs().setEncInt("already_award", c.already);
    AwardSlider& slider = bar();
    bool opened = false;
    slider.Init(c.already, c.max, !c.lost, [&opened] { opened = true; });
    EXPECT_EQ(slider.object().childCount(), c.barElements);
    EXPECT_EQ(reachedLayer->childCount(), c.reachedAfter);
    EXPECT_EQ(prefs().getEncInt("already_award", -1), c.saved);
    // The counts and the saved value are in place as soon as Init returns, but the opener may come
    // later. The wait also keeps that call within the life of the flag the lambda holds by
    // reference.
    runFor(0.7);
    EXPECT_EQ(opened, c.opened);
  }
}

// The step is the width left after the points and margins, shared among the gaps: (1000 - 285 -
// 99) / 4 = 154 for five points. A width of 100 would give a negative step and is held at 0, and
// with one point or none there is no gap to divide by.
TEST(AwardSliderStep, NeverNegativeAndNoDivisionByZero) {
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 1), 0);
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 0), 0);
  EXPECT_FLOAT_EQ(AwardSlider::Step(100, 5), 0) << "a bar too narrow for its points";
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 5), (1000 - 57 * 5 - 99) / 4.0f);
}

}  // namespace
