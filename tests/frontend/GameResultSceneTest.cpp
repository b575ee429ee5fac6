// The result screen through the real scene flow: what it records for the played song and the
// player, the song it offers, the one way out it allows, the return button's timing and the
// Next hold before a gift completes.
#include "core/AllTables.h"
#include "core/CoinStarManager.h"
#include "core/SavedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AwardSlider.h"
#include "frontend/GameResultScene.h"
#include "frontend/LoadInter.h"
#include "frontend/MonoRollingText.h"
#include "frontend/ResultMusic.h"
#include "gameplay/WinCheck.h"
#include "scenes/result/GameResultSceneBuilder.h"
#include "tests/core/tables/TableTestSupport.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Corvane::Excel2Json::Export::AllTables;
using Vantor::EnumDotData;
using Vantor::GameResultScene;

MusicItemPtr song(const std::string& id) {
  auto item = std::make_shared<MusicItem>();
  item->musicId = id;
  item->musicName = "Song " + id;
  return item;
}

class ResultFixture : public gameplay_testing::RunFixture {
 protected:
  ResultFixture() {
    wallet = &world().findObject("Managers")->addComponent<CoinStarManager>();
    for (const char* id : {"US001", "US002", "US003"}) {
      music->itemList.add(id, song(id));
      music->SongIDs.emplace_back(id);
    }
    music->musicItem = *music->itemList.find("US001");
    music->nextItem = *music->itemList.find("US002");
    world().registerScene("GameResult", [](engine::World& w, engine::Scene&) { scenes::buildGameResult(w); });
    world().registerScene("LoadGame", [this](engine::World&, engine::Scene&) { ++loadGameLoads; });
    world().registerScene("Hall", [this](engine::World&, engine::Scene&) { ++hallLoads; });
  }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(world()); }

  // The run as it ended, then the result scene loaded and created.
  GameResultScene& open(bool won, int score, int stars = 0, int coins = 0, bool newPlayer = false) {
    config->IsNewPlayer(newPlayer);
    world().createObject("WinCheck").addComponent<WinCheck>();  // keeps the new-player state
    frame();
    config->IsNewPlayer(false);  // the finish clears it before the result
    player->gameResult = won ? EnumDotData::win : EnumDotData::lose;
    scores->score = score;
    scores->starNum = stars;
    scores->getCoinNum = coins;
    scores->hit = 0;
    scores->hitMax = 0;
    world().loadScene("GameResult");
    frame();
    auto* root = dynamic_cast<GameResultScene*>(Vantor::SceneState::Instance());
    EXPECT_NE(root, nullptr);
    return *root;
  }

  void useGiftTable(int finish) {
    nlohmann::json doc = nlohmann::json::object();
    doc["AwardGift"] = tables_test::table(
        nlohmann::json::array({{{"Id", 1}, {"Key", "weap_gift_01"}, {"Finish", finish}, {"Idx", 1}}}));
    tables = AllTables::Build(doc.dump());
    tables->Initialize();
  }

  CoinStarManager* wallet = nullptr;
  std::unique_ptr<AllTables> tables;
  int loadGameLoads = 0;
  int hallLoads = 0;
};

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
    prefs().setEncInt("US001xj", 0);
    prefs().setEncString("old_win_id", "");
    config->Play_num(c.playNumBefore);
    wallet->StarNum(10);
    music->musicItem = *music->itemList.find("US001");
    music->nextItem = *music->itemList.find("US002");
    world().time().setTimeScale(0);  // left frozen by a pause
    GameResultScene& root = open(c.won, c.score, c.stars, 0, c.newPlayer);
    EXPECT_EQ(root.PlayedItem()->musicId, "US001");
    EXPECT_EQ(root.WasNewPlayer(), c.newPlayer);
    EXPECT_EQ(config->Play_num(), c.expectPlayNum);
    EXPECT_EQ(prefs().getEncInt("US001xj", 0), c.expectXj);
    EXPECT_EQ(wallet->StarNum(), 10 + c.expectXj);
    EXPECT_EQ(prefs().getEncString("old_win_id", ""), c.expectOldWin ? "US002" : "");
    EXPECT_FALSE(config->IsNewPlayer());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
  }
}

TEST_F(ResultFixture, FinishedCountRisesOnWinsOnly) {
  config->Finished_Num(1);
  open(false, 100);
  EXPECT_EQ(config->Finished_Num(), 1);
  open(true, 100);
  EXPECT_EQ(config->Finished_Num(), 2);
}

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
    music->musicItem = *music->itemList.find("US001");
    GameResultScene& root = open(true, c.score);
    EXPECT_EQ(prefs().getEncInt("US001", 0), c.stored);
    EXPECT_EQ(root.newBest->activeSelf(), c.mark);
    EXPECT_EQ(root.newBestImg->activeSelf(), c.mark);
  }
}

TEST_F(ResultFixture, CoinsOfTheRunArePaidAndSaved) {
  wallet->CoinNum(200);
  open(true, 100, 1, 35);
  EXPECT_EQ(wallet->CoinNum(), 235);
  EXPECT_EQ(prefs().getEncInt("coinNum", -1), 235);
}

TEST_F(ResultFixture, NextPlaysTheCatalogueSongAfterAWinAndTheSameAfterALoss) {
  GameResultScene& won = open(true, 100);
  EXPECT_EQ(won.nextItem->musicId, "US002");
  EXPECT_EQ(music->musicItem->musicId, "US002") << "LoadGame plays the offered song";
  EXPECT_TRUE(prefs().getBool("US002unlock", false));
  won.next->press();
  runFor(0.35);
  EXPECT_EQ(loadGameLoads, 1);

  music->musicItem = *music->itemList.find("US002");
  music->nextItem = *music->itemList.find("US003");
  GameResultScene& lost = open(false, 100);
  EXPECT_EQ(lost.nextItem->musicId, "US002");
  EXPECT_EQ(music->musicItem->musicId, "US002");
}

TEST_F(ResultFixture, AMissingNextSongFallsBackToThePlayedOne) {
  music->nextItem = nullptr;
  GameResultScene& root = open(true, 100);
  ASSERT_NE(root.nextItem, nullptr);
  EXPECT_EQ(root.nextItem->musicId, "US001");
}

TEST_F(ResultFixture, TheFirstWayOutWinsAndLoadsOnce) {
  config->Play_num(5);
  GameResultScene& root = open(true, 100);
  root.next->press();
  root.next->press();
  root.OnBackHall();
  runFor(0.5);
  EXPECT_EQ(loadGameLoads, 1);
  EXPECT_EQ(hallLoads, 0);
}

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
  EXPECT_EQ(music->ResultID, "US002");
}

TEST_F(ResultFixture, NoReturnButtonOnTheFirstScoredRun) {
  config->Play_num(0);
  GameResultScene& root = open(true, 100);
  runFor(5);
  EXPECT_FALSE(root.button_return->object().activeSelf());
}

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

TEST_F(ResultFixture, ATakenGiftIsSkippedAndNoGiftHidesTheBar) {
  useGiftTable(3);
  prefs().setBool("weap_gift_01", true);
  GameResultScene& root = open(true, 100);
  EXPECT_FALSE(root.PendingGiftId().has_value());
  EXPECT_FALSE(root.awardContainer->activeSelf());
  EXPECT_TRUE(root.next->interactable());
}

TEST_F(ResultFixture, AWonWeaponGiftGrantsTheWeaponOnce) {
  useGiftTable(3);
  GameResultScene& root = open(true, 100);
  runFor(0.35);
  ASSERT_TRUE(root.awardAction);
  root.awardAction();
  EXPECT_TRUE(prefs().getBool("weapon1", false));
  ASSERT_TRUE(root.unlockActionWp);
  root.unlockActionWp();
  runFor(0.35);
  EXPECT_EQ(loadGameLoads, 1);
}

LoadInter& ratePage(engine::World& world) { return *world.findObject("LoadInter")->getComponent<LoadInter>(); }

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

TEST_F(ResultFixture, ConfirmingTheRatingPaysTwoHundredCoinsOnceAndAtOnce) {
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

TEST_F(ResultFixture, ALongNameRollsAndWrapsWhileAShortOneStays) {
  GameResultScene& root = open(true, 100);
  ASSERT_TRUE(root.resultMusic);
  auto* roll = dynamic_cast<MonoRollingText*>(root.resultMusic->nameRoll.get());
  ASSERT_NE(roll, nullptr);
  roll->ViewRect->setSizeDelta({200, 80});
  roll->TextRect->setSizeDelta({300, 80});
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
  AwardSlider& bar() {
    engine::SceneObject& canvas = engine::ui::createCanvas(world(), "Canvas");
    engine::SceneObject& barObject = engine::ui::createElement(world(), "AwardSlider", canvas);
    engine::SceneObject& reached = engine::ui::createElement(world(), "AlreadyAward", canvas);
    auto& slider = barObject.addComponent<AwardSlider>();
    slider.parentAlready = &reached;
    reachedLayer = &reached;
    frame();
    return slider;
  }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(world()); }
  engine::SceneObject* reachedLayer = nullptr;
};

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
    runFor(0.7);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST(AwardSliderStep, NeverNegativeAndNoDivisionByZero) {
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 1), 0);
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 0), 0);
  EXPECT_FLOAT_EQ(AwardSlider::Step(100, 5), 0) << "a bar too narrow for its points";
  EXPECT_FLOAT_EQ(AwardSlider::Step(1000, 5), (1000 - 57 * 5 - 99) / 4.0f);
}

}  // namespace
