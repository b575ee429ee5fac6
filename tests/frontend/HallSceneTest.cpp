// The real hall, reached through the boot and the loading of the catalogue: page switching by
// the tab bar, the song rows' favourites, the favourites tab, search, the rate-for-coins popup and
// a row's play button taking the run to "Game" with that song.
#include "content/MusicCenter.h"
#include "core/CoinStarManager.h"
#include "core/EventCenter.h"
#include "core/SavedPrefs.h"
#include "core/ui/UIList.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "frontend/HallCNManager.h"
#include "frontend/LevelChoose.h"
#include "frontend/LittleItem.h"
#include "frontend/MusicContent.h"
#include "frontend/NavigationBtn.h"
#include "frontend/RoleHall.h"
#include "frontend/SeachPage.h"
#include "frontend/UIMain.h"
#include "platform/MoreGameShow.h"
#include "platform/ReviewInstance.h"
#include "platform/WXJiangli.h"
#include "scenes/GameFixture.h"
#include "scenes/roots/LoadHallScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Hears the hall's page events, in order.
class PageEvents : public engine::Behaviour {
 public:
  std::vector<std::string> seen;
  void OnCloseMusic(const EventPayload&) { seen.emplace_back("CloseMusic"); }
  void OnCloseShop(const EventPayload&) { seen.emplace_back("CloseShop"); }
  void OnCloseSet(const EventPayload&) { seen.emplace_back("CloseSet"); }
  void OnOpenMusic(const EventPayload&) { seen.emplace_back("OpenMusic"); }
  void OnOpenShop(const EventPayload&) { seen.emplace_back("OpenShop"); }
  void OnOpenSet(const EventPayload&) { seen.emplace_back("OpenSet"); }

 protected:
  void onCreate() override {
    EventCenter::AddListener(EventEnum::CloseMusic, {this, &PageEvents::OnCloseMusic});
    EventCenter::AddListener(EventEnum::CloseShop, {this, &PageEvents::OnCloseShop});
    EventCenter::AddListener(EventEnum::CloseSet, {this, &PageEvents::OnCloseSet});
    EventCenter::AddListener(EventEnum::OpenMusic, {this, &PageEvents::OnOpenMusic});
    EventCenter::AddListener(EventEnum::OpenShop, {this, &PageEvents::OnOpenShop});
    EventCenter::AddListener(EventEnum::OpenSet, {this, &PageEvents::OnOpenSet});
  }
};

class HallSceneTest : public scenes_testing::GameFixture {
 protected:
  HallSceneTest() { Vantor::LoadHallScene::afterLoading = "Hall"; }
  ~HallSceneTest() override { Vantor::LoadHallScene::afterLoading = "LoadGame"; }

  void reachHall() {
    if (world().activeSceneName() != "Hall") boot();
    ASSERT_TRUE(runUntilScene("Hall", 60));
    wait(1.0);
    hub = HallCNManager::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->uimain.get(), nullptr);
  }
  void wait(double seconds) {
    const double end = world().time().unscaledTime() + seconds;
    while (world().time().unscaledTime() < end) frame();
  }
  // A finger on the middle of `button`, through the application's input.
  void tap(const engine::Component& target) {
    const engine::render::Rect r = engine::ui::rectOf(target.object()).screenRect();
    engine::input::ScriptedInput script;
    script.tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    for (int i = 0; i < 3; ++i) {
      app->injectEvents(script.next());
      frame();
    }
  }
  // The shown rows of the main list, top first.
  std::vector<LittleItem*> rows() {
    std::vector<LittleItem*> found;
    const engine::SceneObject& content = world().findFirst<MusicContent>()->object();
    for (size_t i = 0; i < content.childCount(); ++i) {
      LittleItem* row = content.child(i)->getComponent<LittleItem>();
      if (row && row->item && row->object().activeInHierarchy()) found.push_back(row);
    }
    std::sort(found.begin(), found.end(), [](LittleItem* a, LittleItem* b) {
      return engine::ui::rectOf(a->object()).anchoredPosition().y > engine::ui::rectOf(b->object()).anchoredPosition().y;
    });
    return found;
  }
  std::vector<float> alphas() {
    std::vector<float> a;
    for (const auto& page : hub->uimain->Pages) a.push_back(page->alpha);
    return a;
  }

  HallCNManager* hub = nullptr;
};

TEST_F(HallSceneTest, ARowsPlayButtonTakesTheRunToGameWithThatSong) {
  reachHall();
  const std::vector<LittleItem*> shown = rows();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0]->item->musicId, MusicCenter::Instance()->SongIDs[0]) << "the list starts in play order";
  const std::string chosen = shown[2]->item->musicId;
  ASSERT_NE(chosen, MusicCenter::Instance()->SongIDs[0]);
  tap(*shown[2]->beginBtn);
  ASSERT_TRUE(runUntilScene("Game", 60));
  ASSERT_NE(MusicCenter::Instance()->musicItem, nullptr);
  EXPECT_EQ(MusicCenter::Instance()->musicItem->musicId, chosen);
}

TEST_F(HallSceneTest, TabsCloseAtOnceAndOpenAfterTheDelayLeavingOnePageShown) {
  reachHall();
  auto& events = world().createObject("PageEvents").addComponent<PageEvents>();
  NavigationBtn* nav = world().findFirst<NavigationBtn>();
  ASSERT_NE(nav, nullptr);

  tap(*nav->Btns[1]);
  EXPECT_EQ(events.seen, std::vector<std::string>{"CloseMusic"}) << "the open waits for the close";
  EXPECT_FALSE(hub->uimain->Pages[0]->blocksRaycasts) << "the page left stops taking touches at once";
  wait(0.3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"CloseMusic", "OpenShop"}));
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(hub->roleHall->state, HallCarState::shop);

  // The tab of the page shown: no close, no open.
  events.seen.clear();
  nav->OnClickBtn("Shop");
  wait(0.3);
  EXPECT_TRUE(events.seen.empty());

  // Three quick taps: each replaces the pending switch; one page stays shown, the last tapped.
  nav->OnClickBtn("Set");
  frame();
  nav->OnClickBtn("Music");
  frame();
  nav->OnClickBtn("Set");
  wait(0.3);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(hub->roleHall->state, HallCarState::music) << "Set leaves the showroom as the Music tap left it";
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "OpenSet"), 1);
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "OpenMusic"), 0);

  EventCenter::Dispatch(EventEnum::OpenUiPage, std::string("NoSuchPage"));
  wait(0.3);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1})) << "an unknown page is ignored";
}

TEST_F(HallSceneTest, AHeartTapTogglesOnceAndTheFavouritesTabListsTheFavourite) {
  reachHall();
  std::vector<LittleItem*> shown = rows();
  ASSERT_GE(shown.size(), 2u);
  LittleItem& row = *shown[1];
  const std::string id = row.item->musicId;
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  // Bound again and again, the heart still toggles once per tap.
  for (int i = 0; i < 3; ++i) row.ItemInfoInit();
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "yes");
  row.ItemInfoInit();
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "no");
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "yes");

  LevelChoose& tabs = *hub->levelChoose;
  tap(*tabs.toggles[3]);
  wait(0.6);
  engine::SceneObject& favourites = *tabs.LoveComtent;
  EXPECT_TRUE(favourites.activeSelf());
  EXPECT_FALSE(tabs.MusicContent->object().activeSelf());
  std::vector<std::string> listed;
  for (size_t i = 0; i < favourites.childCount(); ++i) {
    if (const LittleItem* fav = favourites.child(i)->getComponent<LittleItem>()) listed.push_back(fav->item->musicId);
  }
  EXPECT_EQ(favourites.childCount(), 3u) << "the header, one row, the tip";
  EXPECT_EQ(listed, std::vector<std::string>{id});
  EXPECT_EQ(MusicContent::IdsOf(ListMode::Love, *MusicCenter::Instance(), prefs), std::vector<std::string>{id});

  // Back to all songs, and the favourites tab can be chosen again.
  tap(*tabs.toggles[0]);
  wait(0.3);
  EXPECT_TRUE(tabs.MusicContent->object().activeSelf());
  tap(*tabs.toggles[3]);
  wait(0.3);
  EXPECT_TRUE(favourites.activeSelf());
}

TEST_F(HallSceneTest, SearchFindsNameOrSingerWithoutRegardToCaseAndEmptyTextShowsAll) {
  reachHall();
  LevelChoose& tabs = *hub->levelChoose;
  tap(*tabs.btnSeach);
  SeachPage* search = world().findFirst<SeachPage>();
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->object().activeInHierarchy());
  EXPECT_FALSE(tabs.object().activeInHierarchy()) << "the song list page is hidden behind the search";
  const MusicCenter& music = *MusicCenter::Instance();
  EXPECT_EQ(search->ids, music.SongIDs);

  const MusicItemPtr& song = music.itemList.begin()->second;
  std::string upper = song->musicName;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  search->field->setText(upper);
  frame();
  EXPECT_NE(std::find(search->ids.begin(), search->ids.end(), song->musicId), search->ids.end()) << upper;
  EXPECT_LT(search->ids.size(), music.SongIDs.size());
  search->field->setText(song->singerName);
  EXPECT_NE(std::find(search->ids.begin(), search->ids.end(), song->musicId), search->ids.end());
  search->field->setText("no song is called this");
  EXPECT_TRUE(search->ids.empty());
  search->field->setText("");
  EXPECT_EQ(search->ids, music.SongIDs);

  tap(*search->btnClose);
  wait(0.3);
  EXPECT_FALSE(search->object().activeSelf());
  EXPECT_TRUE(tabs.object().activeInHierarchy());
}

TEST_F(HallSceneTest, TheRatePopupPaysOnlyWhenTheReviewPromptWasAskedForAndOnce) {
  reachHall();
  Vantor::WXJiangli& popup = *hub->wxJiangli;
  popup.object().setActive(true);
  wait(0.3);
  CoinStarManager& coins = *CoinStarManager::Instance();
  const int before = coins.CoinNum();
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  Vantor::ReviewInstance& review = *Vantor::ReviewInstance::Instance();

  review.review = [] { return false; };
  tap(*popup.toRate);
  EXPECT_EQ(coins.CoinNum(), before) << "no prompt, no pay";
  EXPECT_FALSE(prefs.getBool("torating", false));

  popup.object().setActive(false);
  popup.object().setActive(true);
  int asked = 0;
  review.review = [&asked] { return ++asked > 0; };
  tap(*popup.toRate);
  tap(*popup.toRate);
  EXPECT_EQ(asked, 1) << "one rating per opening";
  EXPECT_EQ(coins.CoinNum(), before + Vantor::WXJiangli::kCoins);
  EXPECT_TRUE(prefs.getBool("torating", false));
  wait(0.3);
  EXPECT_FALSE(popup.object().activeSelf()) << "closed within 0.15 s";
  review.review = nullptr;
}

TEST_F(HallSceneTest, OnTheGooglePlayChannelTheMoreGamesButtonHidesOnItsFirstFrame) {
  reachHall();
  engine::SceneObject& button = engine::ui::createElement(world(), "MoreGame", *world().findObject("Canvas"));
  button.addComponent<Vantor::MoreGameShow>();
  EXPECT_TRUE(button.activeSelf());
  frame();
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(HallSceneTest, TheFirstOpeningShowsTheNewDayMarkUntilTheMusicTabIsTapped) {
  boot();
  ASSERT_TRUE(runUntilScene("Hall", 60));
  world().time().setTimeScale(0.0f);  // left frozen by the scene before; the hub's first frame is next
  frame();
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f) << "a frozen time scale is undone";
  reachHall();
  ASSERT_NE(hub->ti.get(), nullptr);
  EXPECT_TRUE(hub->ti->activeSelf()) << "no hall visit before: a new day";
  EXPECT_FALSE(hub->wxJiangli->object().activeSelf()) << "no rate popup before the first run";
  world().findFirst<NavigationBtn>()->OnClickBtn("Music");
  EXPECT_FALSE(hub->ti->activeSelf());
}

TEST_F(HallSceneTest, TheHallRecommendsTheFirstUnplayedSongOncePerProcessAndTheOfferedOneAlways) {
  reachHall();
  MusicCenter& music = *MusicCenter::Instance();
  const std::vector<std::string>& ids = music.SongIDs;
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(music.NowPlayBgmID, ids[0]) << "the recommended preview plays in place";
  EXPECT_TRUE(music.halltuijian.contains(ids[0]));

  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, false), ids[1]) << "the first one was recommended already";
  prefs.setEncInt(ids[1], 900);
  prefs.setBool(ids[2] + "win", true);
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, false), ids[3]) << "played or won songs are passed over";
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, true), std::nullopt);
  music.ResultID = ids[2];
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, true), ids[2]) << "the offered song, even won";
  music.ResultID.clear();
}

TEST_F(HallSceneTest, ModesListInCatalogueOrderAndRememberTheirPositionFromTheSecondDeparture) {
  reachHall();
  MusicContent& list = *world().findFirst<MusicContent>();
  const MusicCenter& music = *MusicCenter::Instance();
  std::vector<std::string> hard;
  for (const auto& [id, song] : music.itemList) {
    if (song->ex_level == "hard") hard.push_back(id);
  }
  list.ChangeMode(ListMode::Hard);
  EXPECT_EQ(list.ListIds, hard);
  EXPECT_EQ(list.lastidx.at(ListMode::ALL), 0);
  list.ChangeMode(ListMode::ALL);
  EXPECT_EQ(list.lastidx.at(ListMode::Hard), 0) << "the first departure records 0";
  EXPECT_EQ(list.ListIds, music.SongIDs);
  list.musicList()->JumpToIndex(5);
  frame();
  const int at = list.musicList()->CurIndex();
  list.ChangeMode(ListMode::Hell);
  EXPECT_EQ(list.lastidx.at(ListMode::ALL), at);
  for (const std::string& id : list.ListIds) EXPECT_EQ(music.FindItem(id)->ex_level, "superhard");
}

TEST_F(HallSceneTest, EveryBindSetsTheStarsAfreshAndAPreviewResumesInPlace) {
  reachHall();
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const MusicCenter& music = *MusicCenter::Instance();
  LittleItem& row = *rows()[1];
  const auto earned = [&row] {
    int n = 0;
    for (const auto& star : row.stars) n += star->color() == row.starStyle[1] ? 1 : 0;
    return n;
  };
  prefs.setEncInt(music.SongIDs[4] + "xj", 3);
  prefs.setEncInt(music.SongIDs[5] + "xj", 1);
  row.InitInfo(music.FindItem(music.SongIDs[4]), row.loveStyle, row.starStyle, row.lgChoose);
  EXPECT_TRUE(row.xj->activeSelf());
  EXPECT_EQ(earned(), 3);
  row.InitInfo(music.FindItem(music.SongIDs[5]), row.loveStyle, row.starStyle, row.lgChoose);
  EXPECT_EQ(earned(), 1);
  row.InitInfo(music.FindItem(music.SongIDs[6]), row.loveStyle, row.starStyle, row.lgChoose);
  EXPECT_FALSE(row.xj->activeSelf()) << "no stars, no star group";

  // The preview: chosen at once, the spinner until the clip is there, then pause offered.
  tap(*row.play);
  EXPECT_EQ(MusicCenter::Instance()->NowPlayBgmID, row.item->musicId);
  wait(1.0);
  EXPECT_FALSE(row.isdow);
  EXPECT_TRUE(row.pause->object().activeSelf());
  EXPECT_FALSE(row.play->object().activeSelf());
  tap(*row.pause);
  EXPECT_TRUE(row.play->object().activeSelf());
  // Tapping it again resumes in place: no download, pause offered at once.
  tap(*row.play);
  EXPECT_FALSE(row.isdow);
  EXPECT_TRUE(row.pause->object().activeSelf());
}

}  // namespace
