// The real hall, reached through the boot and the loading of the catalogue: page switching by
// the tab bar, the song rows' favourites, the favourites tab, search, the rate-for-coins popup and
// a row's play button taking the run to "Game" with that song.
#include "content/MusicCenter.h"
#include "content/MusicClipInfo.h"
#include "content/SongClips.h"
#include "core/CoinStarManager.h"
#include "core/EventCenter.h"
#include "core/SoundManager.h"
#include "core/SavedPrefs.h"
#include "core/ui/UIList.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/tween/TweenManager.h"
#include "frontend/CurveFlying.h"
#include "frontend/HallCNManager.h"
#include "frontend/HallDecorCues.h"
#include "frontend/HallShopBuffPar.h"
#include "frontend/MoneyPar.h"
#include "frontend/WmAnim.h"
#include "frontend/HallCBtnAnim.h"
#include "frontend/HallChooseAnim.h"
#include "frontend/LGCONTROL.h"
#include "frontend/LightFlash.h"
#include "frontend/UserParAnim.h"
#include "frontend/LevelChoose.h"
#include "frontend/LittleItem.h"
#include "frontend/MusicContent.h"
#include "frontend/NavigationBtn.h"
#include "frontend/RoleHall.h"
#include "frontend/SeachPage.h"
#include "frontend/UIMain.h"
#include "platform/AboutAs.h"
#include "platform/MoreGameShow.h"
#include "platform/OpenAD.h"
#include "platform/ReviewInstance.h"
#include "platform/WXJiangli.h"
#include "scenes/GameFixture.h"
#include "scenes/roots/LoadHallScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Hears the hall's page events, in order.
class PageEvents : public engine::Behaviour {
 public:
  // Names are appended in dispatch order, so comparing the whole vector checks both which events
  // came and their sequence. Tests clear it between phases.
  std::vector<std::string> seen;
  void OnCloseMusic(const EventPayload&) { seen.emplace_back("CloseMusic"); }
  void OnCloseShop(const EventPayload&) { seen.emplace_back("CloseShop"); }
  void OnCloseSet(const EventPayload&) { seen.emplace_back("CloseSet"); }
  void OnOpenMusic(const EventPayload&) { seen.emplace_back("OpenMusic"); }
  void OnOpenShop(const EventPayload&) { seen.emplace_back("OpenShop"); }
  void OnOpenSet(const EventPayload&) { seen.emplace_back("OpenSet"); }

 protected:
  // Registration happens on creation, so anything dispatched before the component was added is
  // absent from the record.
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
  // The destination after loading is static state shared by all tests in the process. It has to be
  // set before the boot reads it, and the destructor puts "LoadGame" back so that the next fixture
  // does not land in the hall.
  HallSceneTest() { Vantor::LoadHallScene::afterLoading = "Hall"; }
  ~HallSceneTest() override { Vantor::LoadHallScene::afterLoading = "LoadGame"; }

  // Boots only when the hall is not already the active scene, so a test can boot by itself,
  // inspect the first frames and still call this afterwards. The extra second lets the opening
  // animations and the first preview settle before anything is measured. It returns void because
  // the ASSERT macros require that.
  void reachHall() {
    if (world().activeSceneName() != "Hall") boot();
    ASSERT_TRUE(runUntilScene("Hall", 60));
    wait(1.0);
    hub = HallCNManager::Instance();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->uimain.get(), nullptr);
  }
  // Runs whole frames against unscaled time, so it still ends when the game's time scale is 0. It
  // can overshoot by up to one frame, which is why timing checks leave some slack.
  void wait(double seconds) {
    const double end = world().time().unscaledTime() + seconds;
    while (world().time().unscaledTime() < end) frame();
  }
  // A finger on the middle of `button`, through the application's input.
  void tap(const engine::Component& target) {
    // The rectangle is read once, before the events are sent, so the target should be at rest. The
    // scripted events are then handed out over three frames, which means three frames have already
    // passed when a check follows a tap. Tests that need the state at the very moment of a click
    // call the handler or the button directly.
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
    // Children without a LittleItem, rows not yet bound to a song and hidden rows are left out.
    std::vector<LittleItem*> found;
    const engine::SceneObject& content = world().findFirst<MusicContent>()->object();
    for (size_t i = 0; i < content.childCount(); ++i) {
      LittleItem* row = content.child(i)->getComponent<LittleItem>();
      if (row && row->item && row->object().activeInHierarchy()) found.push_back(row);
    }
    // Child order is not relied on for the visual order. A larger y is higher on the screen, so
    // sorting by descending y puts the top row first.
    std::sort(found.begin(), found.end(), [](LittleItem* a, LittleItem* b) {
      return engine::ui::rectOf(a->object()).anchoredPosition().y > engine::ui::rectOf(b->object()).anchoredPosition().y;
    });
    return found;
  }
  // Follows the order of Pages, which is Music, Shop, Set: {0, 1, 0} means that the shop alone is
  // shown.
  std::vector<float> alphas() {
    std::vector<float> a;
    for (const auto& page : hub->uimain->Pages) a.push_back(page->alpha);
    return a;
  }

  // Filled by reachHall and null before it. It belongs to the hall scene, so it must not be used
  // once another scene has been loaded.
  HallCNManager* hub = nullptr;
};

TEST_F(HallSceneTest, ARowsPlayButtonTakesTheRunToGameWithThatSong) {
  reachHall();
  const std::vector<LittleItem*> shown = rows();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0]->item->musicId, MusicCenter::Instance()->SongIDs[0]) << "the list starts in play order";
  // The id is copied before the tap, because the row and its binding go away with the hall.
  const std::string chosen = shown[2]->item->musicId;
  // Guards the test itself: if the third row held the first song, a play button that ignored its
  // row and started the first song could pass.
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

  // The three frames of the tap are shorter than the delay before a page opens, so the close has
  // been reported by now and the open has not.
  tap(*nav->Btns[1]);
  EXPECT_EQ(events.seen, std::vector<std::string>{"CloseMusic"}) << "the open waits for the close";
  EXPECT_FALSE(hub->uimain->Pages[0]->blocksRaycasts) << "the page left stops taking touches at once";
  // The new page opens 0.2 s after the tap, so 0.3 s covers the delay with some margin.
  wait(0.3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"CloseMusic", "OpenShop"}));
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(hub->roleHall->state, HallCarState::shop);

  // The tab of the page shown: no close, no open.
  events.seen.clear();
  // Calling the handler directly skips the input path and sends the page name that the tab would
  // send.
  nav->OnClickBtn("Shop");
  wait(0.3);
  EXPECT_TRUE(events.seen.empty());

  // Three quick taps: each replaces the pending switch; one page stays shown, the last tapped.
  nav->OnClickBtn("Set");
  // A single frame between the calls keeps each earlier switch pending when the next one arrives.
  // If they were queued instead of replaced, OpenMusic would turn up in the record and OpenSet
  // would be counted twice.
  frame();
  nav->OnClickBtn("Music");
  frame();
  nav->OnClickBtn("Set");
  wait(0.3);
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(hub->roleHall->state, HallCarState::music) << "Set leaves the showroom as the Music tap left it";
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "OpenSet"), 1);
  EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "OpenMusic"), 0);

  // The request bypasses the tab bar and goes straight to the listeners of OpenUiPage, the one way
  // here to ask for a page that has no tab.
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
  // If every bind added another listener, the heart would now hold four, and an even number of
  // toggles would leave the saved value at "no". Reading "yes" after one tap shows that a bind
  // replaces the listener.
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "yes");
  row.ItemInfoInit();
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "no");
  // An odd number of taps in total leaves the song a favourite, which the favourites tab below
  // depends on.
  tap(*row.loveButton);
  EXPECT_EQ(prefs.getEncString(id + "love", "no"), "yes");

  LevelChoose& tabs = *hub->levelChoose;
  // Toggle 3 is the favourites tab and toggle 0 lists all songs.
  tap(*tabs.toggles[3]);
  wait(0.6);
  engine::SceneObject& favourites = *tabs.LoveComtent;
  EXPECT_TRUE(favourites.activeSelf());
  EXPECT_FALSE(tabs.MusicContent->object().activeSelf());
  std::vector<std::string> listed;
  // The header and the tip carry no LittleItem, so they are skipped here and counted only by the
  // child total below.
  for (size_t i = 0; i < favourites.childCount(); ++i) {
    if (const LittleItem* fav = favourites.child(i)->getComponent<LittleItem>()) listed.push_back(fav->item->musicId);
  }
  EXPECT_EQ(favourites.childCount(), 3u) << "the header, one row, the tip";
  EXPECT_EQ(listed, std::vector<std::string>{id});
  // The pure id lookup has to agree with what the page built on screen; both get their answer from
  // the saved "love" values.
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
  // The search opens with an empty field and so starts from the full list in play order.
  EXPECT_EQ(search->ids, music.SongIDs);

  const MusicItemPtr& song = music.itemList.begin()->second;
  std::string upper = song->musicName;
  // The cast to unsigned char is required: toupper is undefined for negative values other than
  // EOF, and the bytes of a non-ASCII name can be negative as plain char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  search->field->setText(upper);
  frame();
  EXPECT_NE(std::find(search->ids.begin(), search->ids.end(), song->musicId), search->ids.end()) << upper;
  // Finding the song is not enough, since an unfiltered list would contain it too. The result must
  // also have become shorter.
  EXPECT_LT(search->ids.size(), music.SongIDs.size());
  // No frame runs between setting the text and reading the ids from here on, so the search has to
  // answer within setText itself.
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
  // The popup is opened by hand because the gate keeps it shut before the first run.
  popup.object().setActive(true);
  wait(0.3);
  CoinStarManager& coins = *CoinStarManager::Instance();
  const int before = coins.CoinNum();
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  Vantor::ReviewInstance& review = *Vantor::ReviewInstance::Instance();

  // Stands in for the platform's review call and reports that no prompt could be requested.
  // Neither the coins nor the saved "torating" flag may change then.
  review.review = [] { return false; };
  tap(*popup.toRate);
  EXPECT_EQ(coins.CoinNum(), before) << "no prompt, no pay";
  EXPECT_FALSE(prefs.getBool("torating", false));

  // Hiding and showing the popup begins a new opening. Ratings are limited per opening, so the
  // second half starts from a fresh one.
  popup.object().setActive(false);
  popup.object().setActive(true);
  int asked = 0;
  // The result is true on every call, and the counter records how often the prompt was requested.
  review.review = [&asked] { return ++asked > 0; };
  tap(*popup.toRate);
  // The second tap comes a few frames after the first, while the popup is still on its way to
  // closing. It must neither ask again nor pay again.
  tap(*popup.toRate);
  EXPECT_EQ(asked, 1) << "one rating per opening";
  EXPECT_EQ(coins.CoinNum(), before + Vantor::WXJiangli::kCoins);
  EXPECT_TRUE(prefs.getBool("torating", false));
  wait(0.3);
  EXPECT_FALSE(popup.object().activeSelf()) << "closed within 0.15 s";
  // The callable holds a reference to the local counter, so it has to be dropped before this
  // function returns and the counter is gone.
  review.review = nullptr;
}

TEST_F(HallSceneTest, OnTheGooglePlayChannelTheMoreGamesButtonHidesOnItsFirstFrame) {
  reachHall();
  engine::SceneObject& button = engine::ui::createElement(world(), "MoreGame", *world().findObject("Canvas"));
  // Adding the component does not hide the button by itself, as the check before the frame shows;
  // the hiding is done when the first frame runs.
  button.addComponent<Vantor::MoreGameShow>();
  EXPECT_TRUE(button.activeSelf());
  frame();
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(HallSceneTest, TheSettingsPageLinksOpenTheirAddressesAndOnlyWebOnes) {
  reachHall();
  world().findFirst<NavigationBtn>()->OnClickBtn("Set");
  wait(0.3);
  auto* about = world().findFirst<Vantor::AboutAs>();
  ASSERT_NE(about, nullptr);
  tap(*about->serviceT);
  tap(*about->privacyP);
  // Comparing the full list checks the order of the two taps as well as the addresses, and rules
  // out extra calls.
  EXPECT_EQ(hostCallsWith("openURL"), (std::vector<std::string>{
                                          "activity.openURL(" + std::string(Vantor::AboutAs::kTermsDefault) + ")",
                                          "activity.openURL(" + std::string(Vantor::AboutAs::kPrivacyDefault) + ")",
                                      })) << "headless, the host records each link it was asked to open";

  // The addresses are settings, read at each tap; one that is not a web address stays closed.
  world().settings().merge({{"links", {{"termsUrl", "http://terms.example.org/v2"}, {"privacyUrl", "file:///etc/passwd"}}}});
  tap(*about->serviceT);
  tap(*about->privacyP);
  // The record keeps growing: two default links plus the changed terms link make three. The
  // privacy link was tapped last, so the terms link standing at the end shows that the file
  // address never reached the host.
  const std::vector<std::string> opened = hostCallsWith("openURL");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened.back(), "activity.openURL(http://terms.example.org/v2)");
}

// Records what a confirmation page reported to one button.
struct Answers {
  // One entry for each reported answer, in order, so a repeated report shows up as a second
  // element.
  std::vector<bool> heard;
  // The callback captures this object by pointer, so it must stay where it is and outlive the
  // button's use of the callback.
  std::function<void(bool)> callback() {
    return [this](bool accepted) { heard.push_back(accepted); };
  }
};

TEST_F(HallSceneTest, OneConfirmationPageUnderTheCanvasServesEveryButtonAndReportsToTheOneThatOpenedIt) {
  reachHall();
  engine::SceneObject& canvas = *world().findObject("Canvas");
  // Order matters in here. The failing listener is added before OpenAD, so the test notices if
  // OpenAD keeps it beside its own handler. The Image gives the button a face that can be hit by a
  // tap.
  const auto addButton = [&](const std::string& name, glm::vec2 centre) -> Vantor::OpenAD& {
    engine::SceneObject& face = engine::ui::createElement(world(), name, canvas);
    engine::ui::rectOf(face).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, centre, {200, 100});
    face.addComponent<engine::ui::Image>();
    auto& button = face.addComponent<engine::ui::Button>();
    button.onClick.addListener([] { ADD_FAILURE() << "OpenAD replaces the button's own listeners"; });
    return face.addComponent<Vantor::OpenAD>();
  };
  // With a width of 200, the buttons cover x from -400 to -200 and from 200 to 400 around the
  // canvas centre, so a tap on one cannot land on the other.
  Vantor::OpenAD& first = addButton("FreeCoins", {-300, 300});
  Vantor::OpenAD& second = addButton("FreeCar", {300, 300});
  Answers firstAnswers;
  Answers secondAnswers;
  first.CallBack = firstAnswers.callback();
  second.CallBack = secondAnswers.callback();
  // Gives both components a frame to start, and shows that starting alone does not build the page.
  frame();
  EXPECT_EQ(canvas.findChild(Vantor::OpenAD::kPageName), nullptr) << "the page is made on the first opening";

  tap(*first.btn);
  engine::SceneObject* page = canvas.findChild(Vantor::OpenAD::kPageName);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(first.ok.get(), nullptr);
  EXPECT_TRUE(page->activeSelf());
  EXPECT_EQ(engine::ui::rectOf(*page).rect().size(), engine::ui::rectOf(canvas).rect().size()) << "it fills the canvas";
  tap(*first.ok);
  EXPECT_EQ(firstAnswers.heard, std::vector<bool>{true});
  EXPECT_FALSE(page->activeSelf());

  // The second button has not opened the page before, so it has to look up the page and its
  // buttons for itself rather than rely on what the first one stored.
  tap(*second.btn);
  EXPECT_EQ(canvas.findChild(Vantor::OpenAD::kPageName), page) << "the same page, reused";
  EXPECT_TRUE(page->activeSelf());
  ASSERT_NE(second.close.get(), nullptr) << "the buttons are found again on a hidden page";
  tap(*second.close);
  EXPECT_EQ(secondAnswers.heard, std::vector<bool>{false});
  EXPECT_EQ(firstAnswers.heard, std::vector<bool>{true}) << "only the button that opened the page hears its answer";
  EXPECT_FALSE(page->activeSelf());

  size_t pages = 0;
  // Each comparison adds 1 for a match and 0 otherwise, counting the children that carry the
  // page's name.
  for (size_t i = 0; i < canvas.childCount(); ++i) pages += canvas.child(i)->name() == Vantor::OpenAD::kPageName;
  EXPECT_EQ(pages, 1u);

  // Without a callback the page only hides.
  second.CallBack = nullptr;
  tap(*second.btn);
  // With no callback to run, the press must still hide the page, and the answers recorded earlier
  // must stay as they were.
  tap(*second.ok);
  EXPECT_FALSE(page->activeSelf());
  EXPECT_EQ(secondAnswers.heard, std::vector<bool>{false});
}

TEST_F(HallSceneTest, TheTabBarAndTheListSlideOutWithTheSongPageAndBackInWhenItReopens) {
  reachHall();
  auto* bar = world().findFirst<HallChooseAnim>();
  auto* list = world().findFirst<UserParAnim>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(list, nullptr);
  const engine::ui::RectTransform& barRect = *bar->rt;
  const engine::ui::RectTransform& listRect = *list->rt;
  // Captures references to the live rectangles, so each call reads the current edges. The right
  // edge is an inset stored with a negative sign, hence the negated values in the comparisons.
  const auto edges = [&] { return std::vector<float>{barRect.offsetMin().x, barRect.offsetMax().x}; };
  EXPECT_EQ(edges(), (std::vector<float>{bar->Yx, -bar->Yy})) << "shown after the start";
  EXPECT_FLOAT_EQ(listRect.anchoredPosition().x, list->xX);

  NavigationBtn* nav = world().findFirst<NavigationBtn>();
  nav->OnClickBtn("Shop");
  // The slide takes 0.2 s, so after 0.1 s the edge must lie strictly between its two resting
  // places. A bar that jumped would fail one of the two comparisons.
  wait(0.1);
  EXPECT_LT(barRect.offsetMin().x, bar->Yx) << "half-way out after 0.1 s";
  EXPECT_GT(barRect.offsetMin().x, bar->Qx);
  wait(0.15);
  // The vectors are compared exactly, because the slide has to finish on its end value and not
  // merely near it.
  EXPECT_EQ(edges(), (std::vector<float>{bar->Qx, -bar->Qy})) << "hidden within 0.2 s";
  EXPECT_FLOAT_EQ(listRect.anchoredPosition().x, list->xXoffset - list->xX);

  nav->OnClickBtn("Music");
  wait(0.5);  // the page opens 0.2 s after the tap, then 0.2 s of slide
  EXPECT_EQ(edges(), (std::vector<float>{bar->Yx, -bar->Yy}));
  EXPECT_FLOAT_EQ(listRect.anchoredPosition().x, list->xX);

  bar->setEnabled(false);
  // The event is dispatched directly, without the tab bar, so the bar's reaction to the event is
  // all that is tested. The full slide time passes before the edges are read.
  EventCenter::Dispatch(EventEnum::CloseMusic);
  wait(0.3);
  EXPECT_EQ(edges(), (std::vector<float>{bar->Yx, -bar->Yy})) << "a disabled bar ignores the page's close";
}

TEST_F(HallSceneTest, AHallButtonJumpsToItsHiddenPlaceOnlyOnItsFirstOpening) {
  reachHall();
  engine::SceneObject& face = engine::ui::createElement(world(), "CBtn", *world().findObject("Canvas"));
  engine::ui::RectTransform& rect = engine::ui::rectOf(face);
  // Anchored across the whole width with a zero size delta, both horizontal offsets start at 0, so
  // later readings come from the component alone.
  rect.set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 100});
  // The offsets are checked straight after this call with no frame in between, so the jump has to
  // happen as the component is added.
  auto& slide = face.addComponent<HallCBtnAnim>();
  EXPECT_NEAR(rect.offsetMin().x, slide.Qx - slide.Yx, 1e-3f) << "the first opening starts from the hidden place";
  EXPECT_NEAR(rect.offsetMax().x, -(slide.Qy - slide.Yy), 1e-3f);
  wait(0.25);
  EXPECT_NEAR(rect.offsetMin().x, slide.Yx, 1e-3f);
  EXPECT_NEAR(rect.offsetMax().x, -slide.Yy, 1e-3f);

  EventCenter::Dispatch(EventEnum::CloseMusic);
  // Half of the 0.2 s slide, which leaves the close unfinished when the opening is dispatched.
  wait(0.1);
  EventCenter::Dispatch(EventEnum::OpenMusic);  // half-way out
  // Read before another frame runs, so it shows where the opening starts. A position between the
  // two resting places proves that the jump was not repeated.
  const float from = rect.offsetMin().x;
  EXPECT_GT(from, slide.Qx) << "a later opening slides from where the button is";
  EXPECT_LT(from, slide.Yx);
  // Long enough for both slides to finish. A close that was still alive would have pulled the
  // button back towards its hidden place.
  wait(0.25);
  EXPECT_NEAR(rect.offsetMin().x, slide.Yx, 1e-3f) << "the opening replaced the close still running";
  EXPECT_NEAR(rect.offsetMax().x, -slide.Yy, 1e-3f);
}

TEST_F(HallSceneTest, TheIdleLightsLoopWhileTheHallLivesAndEndWithIt) {
  reachHall();
  auto* spark = world().findFirst<LightFlash>();
  auto* runner = world().findFirst<LGCONTROL>();
  ASSERT_NE(spark, nullptr);
  ASSERT_NE(runner, nullptr);
  const engine::ui::CanvasGroup& glow = *spark->moonCanvasGroup;
  const engine::ui::Image& dot = *runner->object().getComponent<engine::ui::Image>();
  const engine::ui::RectTransform& at = *runner->rect;

  // Two whole loops of the runner (6 legs of 0.7 s); the spark breathes at 0.5 a second.
  const int frames = static_cast<int>(2 * 6 * LGCONTROL::kLegSeconds * 60);
  // The extremes start at the wrong ends of the alpha range, so the first frame replaces them.
  float low = 1;
  float high = 0;
  std::vector<int> litStretches;  // frames lit in each whole stretch
  int run = -1;                   // -1 until the first lighting
  bool wasLit = dot.color().a > 0.5f;
  for (int i = 0; i < frames; ++i) {
    frame();
    low = std::min(low, glow.alpha);
    high = std::max(high, glow.alpha);
    const bool isLit = dot.color().a > 0.5f;
    // Counting begins on the change from dark to lit, and the next statement counts that same
    // frame as 1. A stretch already under way when the loop starts is ignored because the counter
    // is still -1.
    if (isLit && !wasLit) run = 0;
    if (isLit && run >= 0) ++run;
    // Stored only when the light goes out, so a stretch cut off by the end of the loop is not
    // measured as a short one.
    if (!isLit && wasLit && run >= 0) litStretches.push_back(run);
    if (isLit != wasLit) {
      // It lights on reaching the first point and goes dark on reaching the second.
      const glm::vec2 expected = runner->paths[isLit ? 0 : 1];
      EXPECT_NEAR(at.anchoredPosition().x, expected.x, 1e-3) << "frame " << i;
      EXPECT_NEAR(at.anchoredPosition().y, expected.y, 1e-3) << "frame " << i;
    }
    wasLit = isLit;
  }
  ASSERT_FALSE(litStretches.empty());
  // One leg of 0.7 s is 42 frames; two frames of tolerance absorb rounding at either end.
  for (const int stretch : litStretches) EXPECT_NEAR(stretch, LGCONTROL::kLegSeconds * 60, 2) << "lit for one leg";
  // The alpha turns round after passing a limit, so it goes slightly beyond. One frame moves it by
  // 0.5 / 60, about 0.008, and the allowance of 0.02 is a little over two such steps.
  EXPECT_LT(low, spark->minAlpha);
  EXPECT_GT(low, spark->minAlpha - 0.02f);
  EXPECT_GE(high, spark->maxAlpha);
  EXPECT_LT(high, spark->maxAlpha + 0.02f);

  // Taken while the hall is still alive, as the figure to compare with after it has gone. The
  // references into the hall's objects must not be used after the load below.
  const size_t live = world().tweens().liveCount();
  EXPECT_GT(live, 0u);
  // A scene without tweens of its own, so what is left is what the hall left behind.
  world().loadScene("ListDemo");
  ASSERT_TRUE(runUntilScene("ListDemo", 10));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(world().findFirst<LGCONTROL>(), nullptr);
  // Asks for fewer tweens and not for none, so tweens unrelated to the hall may survive without
  // failing the test.
  EXPECT_LT(world().tweens().liveCount(), live) << "the runner's loop went with the hall";
}

TEST_F(HallSceneTest, ALateClipForAnotherRowIsNotPlayedAndOnlyThePlayingRowsTitleMoves) {
  reachHall();
  LittleItem& first = *rows()[0];
  LittleItem& second = *rows()[1];
  const engine::AudioSource* song = SoundManager::Instance()->_audioSource.get();
  ASSERT_NE(song, nullptr);

  tap(*first.play);
  wait(1.0);
  // Kept as a shared pointer so that the same clip can be handed in again later, when the other
  // row is playing.
  const engine::AudioClipPtr firstClip = song->clip();
  ASSERT_NE(firstClip, nullptr);
  tap(*second.play);
  wait(1.0);
  const engine::AudioClipPtr secondClip = song->clip();
  // The two songs must have different clips, or the later check that the clip stayed the same
  // would prove nothing.
  ASSERT_NE(secondClip, firstClip);
  EXPECT_TRUE(first.play->object().activeSelf()) << "the row let go offers play again";

  // The first row's clip turns up late, after the second row was chosen: it is not played.
  const double at = song->time();
  // Imitates a slow download by calling the row's clip handler by hand, at a moment when another
  // song is the chosen one.
  first.SetClip(first.item->musicId, firstClip, 30.0f);
  EXPECT_EQ(song->clip(), secondClip);
  // The clip staying the same does not rule out a restart of it, so the playback position must not
  // have jumped either.
  EXPECT_LT(std::abs(song->time() - at), 1.0);
  EXPECT_FALSE(first.isdow);

  // Titles too long for their windows: only the playing row's runs.
  for (LittleItem* row : {&first, &second}) {
    // Both rows get the same long text, so the playing state is the one thing that can make their
    // titles behave differently.
    engine::ui::Text& name = *row->musicName;
    name.setText("A title far too long to fit in the row's window");
    engine::ui::RectTransform& rect = engine::ui::rectOf(name.object());
    rect.setSizeDelta({name.preferredWidth(), rect.sizeDelta().y});  // as a bind sizes it
  }
  frame();
  const auto x = [](LittleItem& row) { return engine::ui::rectOf(row.musicName->object()).anchoredPosition().x; };
  const float firstAt = x(first);
  const float secondAt = x(second);
  wait(0.5);
  // Exact equality is meant here: a title at rest is not moved by even a fraction.
  EXPECT_EQ(x(first), firstAt) << "no preview, no marquee";
  EXPECT_NE(x(second), secondAt);
  tap(*second.pause);
  // One more frame is run before the position is taken, so a last step made around the pause is
  // not mistaken for movement afterwards.
  frame();
  const float paused = x(second);
  wait(0.5);
  EXPECT_EQ(x(second), paused) << "a paused preview stops its marquee";
}

TEST_F(HallSceneTest, AFailedPreviewDownloadStopsTheSpinnerAndOffersPlayAgain) {
  reachHall();
  MusicCenter& music = *MusicCenter::Instance();
  LittleItem& row = *rows()[3];
  const std::string id = row.item->musicId;
  // A clip already loaded would be played without a download, and the failure under test could not
  // happen.
  ASSERT_FALSE(music.SongLoader->HasClip(id));
  // Its audio now lives at an address nobody answers, with nothing cached.
  std::shared_ptr<const MusicClipInfo>* info = music._clipInfos.find(id);
  ASSERT_NE(info, nullptr);
  // The shared info is const, so a changed copy takes its place in the table. Both the web address
  // and the cache path have to lead nowhere, because a cached file would let the preview succeed.
  auto unreachable = std::make_shared<MusicClipInfo>(**info);
  unreachable->AddressType = AddressType::Http;
  unreachable->HttpPath = "http://127.0.0.1:9/" + id + ".mp3";
  unreachable->CachePath = (dir.path() / "no-such-cache.mp3").string();
  *info = unreachable;

  // The capture starts before the click, so the warning cannot be missed however early the
  // download fails.
  engine::log::Capture log(engine::log::Level::Warn);
  // Invoked directly and not tapped, because the three frames of a tap might be enough for the
  // refused connection to end the loading state that is checked next.
  row.play->onClick.invoke();
  EXPECT_TRUE(row.isdow);
  EXPECT_TRUE(row.dowloding->activeSelf()) << "the spinner turns while it loads";
  EXPECT_FALSE(row.play->object().activeSelf());
  // The row's loading flag is the signal to wait for. The limit of 30 s only keeps a failure that
  // is never reported from hanging the run.
  ASSERT_TRUE(runUntil([&row] { return !row.isdow; }, 30)) << "the failure ends the wait";
  EXPECT_FALSE(row.dowloding->activeSelf());
  EXPECT_TRUE(row.play->object().activeSelf()) << "play is offered again";
  EXPECT_FALSE(row.pause->object().activeSelf());
  EXPECT_TRUE(log.contains("the preview of song " + id + " did not load", "hall"));
}

TEST_F(HallSceneTest, TheSongPagesDecorationsGoAgainWithEachOpening) {
  reachHall();
  MoneyPar& coins = *world().findFirst<MoneyPar>();
  WmAnim& rings = *world().findFirst<WmAnim>();
  CurveFlying& note = *world().findFirst<CurveFlying>();
  const HallDecorCues& cues = *world().findFirst<HallDecorCues>();
  const engine::ui::RectTransform& counter = engine::ui::rectOf(coins.object());
  EXPECT_EQ(WmAnim::Instance, &rings);
  // The flag stays set for kAnimLock seconds after a shape change, so here it shows that one was
  // started on opening.
  EXPECT_TRUE(rings.isAnim) << "the rings took a shape as the hall opened";
  EXPECT_NE(note.object().transform().position(), note.startPosition) << "the note is on its way";
  const HallShopBuffPar& bonuses = *world().findFirst<HallShopBuffPar>();
  EXPECT_EQ(bonuses.hp->text(), "1") << "the base life, no car bonus";
  EXPECT_EQ(bonuses.scoreBuff->text(), "100") << "plain numbers, no per-cent sign";
  EXPECT_EQ(bonuses.coinBuff->text(), "100");
  // Lets the lock from the first opening run out. Otherwise the flag checked after the next event
  // could be left over from the old change.
  wait(WmAnim::kAnimLock);

  EventCenter::Dispatch(EventEnum::OpenMusic);
  // No frame has run since the event, so the counter must return to its starting place within the
  // dispatch itself.
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, coins.Qx);
  EXPECT_TRUE(rings.isAnim);
  // The note leaves kNoteDelay after the opening. Reading 0.05 s later catches it near the disc,
  // and the counter has finished its own slide by then.
  wait(HallDecorCues::kNoteDelay + 0.05);
  EXPECT_FLOAT_EQ(counter.anchoredPosition().x, coins.Yx);
  const glm::vec3 target = cues.noteTarget->transform().position();
  const float across = target.x - note.startPosition.x;
  // The share of the way covered is meaningful only if the target lies to the right of the start.
  ASSERT_GT(across, 0.0f);
  // A note that had not been restarted would be far along or already at the target, so less than a
  // tenth of the distance shows a new flight.
  EXPECT_LT(note.object().transform().position().x - note.startPosition.x, 0.1f * across)
      << "flying again from the disc";
  // A full flight time passes on top of the 0.05 s already flown, so the note has landed. The
  // tolerance of 10 on each axis allows for its resting place.
  wait(note.TotalTime);
  const glm::vec3 landed = note.object().transform().position();
  EXPECT_NEAR(landed.x, target.x, 10) << "it ends on the far side of the title";
  EXPECT_NEAR(landed.y, target.y, 10);
}

TEST_F(HallSceneTest, TheShopTabsFlashesAreItsTwoSparksAndItsGlyphStaysShown) {
  reachHall();
  const NavigationBtn& nav = *world().findFirst<NavigationBtn>();
  ASSERT_NE(nav.ShopCenterImgchildl.get(), nullptr);
  ASSERT_NE(nav.ShopCenterImgchildr.get(), nullptr);
  // Checking the names pins each field to its own object. If the glyph had been taken for one of
  // the flashes, it would be hidden at start and the tab would lose its picture.
  EXPECT_EQ(nav.ShopCenterImgchildl->name(), "FlashL");
  EXPECT_EQ(nav.ShopCenterImgchildr->name(), "FlashR");
  EXPECT_FALSE(nav.ShopCenterImgchildl->activeSelf()) << "hidden at start";
  EXPECT_TRUE(nav.ShopCenterImg->findChild("Glyph")->activeSelf());
}

TEST_F(HallSceneTest, OnTheResultScreenARowsPlayButtonWorksOnce) {
  reachHall();
  // A shared pointer taken by value, because the row it comes from is destroyed with the hall
  // while the song is still needed on the result screen.
  const MusicItemPtr song = rows()[2]->item;
  world().loadScene("GameResult");
  ASSERT_TRUE(runUntilScene("GameResult", 10));
  // No list is involved here: a single row is made from the template and placed under this scene's
  // canvas.
  engine::SceneObject* row = world().instantiate(LittleItem::kTemplate, world().findObject("Canvas"));
  ASSERT_NE(row, nullptr);
  LittleItem& item = *row->getComponent<LittleItem>();
  // The row is given back its own styles, so nothing but the song changes.
  item.InitInfo(song, item.loveStyle, item.starStyle, item.lgChoose);
  frame();

  engine::log::Capture log(engine::log::Level::Info);
  // Both presses happen with no frame between them, so the second arrives before the scene can
  // have changed. Only the row's own check for a departure under way can stop it.
  item.beginBtn->press();
  item.beginBtn->press();
  // The log is used as the count of runs started, since choosing the same song twice would leave
  // the stored song looking no different.
  EXPECT_EQ(log.count("play " + song->musicId), 1u) << "the second tap finds the scene already leaving";
  EXPECT_EQ(MusicCenter::Instance()->musicItem, song);
  EXPECT_TRUE(runUntil([&] { return world().activeSceneName() != "GameResult"; }, 5)) << "and the run is on its way";
}


TEST_F(HallSceneTest, TheFirstOpeningShowsTheNewDayMarkUntilTheMusicTabIsTapped) {
  // Boots by hand instead of through reachHall, whose extra second would let the first frame pass
  // before the time scale could be altered.
  boot();
  ASSERT_TRUE(runUntilScene("Hall", 60));
  world().time().setTimeScale(0.0f);  // left frozen by the scene before; the hub's first frame is next
  frame();
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f) << "a frozen time scale is undone";
  // The hall is already active, so this does not boot again; it settles the scene and fills in the
  // hub.
  reachHall();
  ASSERT_NE(hub->ti.get(), nullptr);
  EXPECT_TRUE(hub->ti->activeSelf()) << "no hall visit before: a new day";
  EXPECT_FALSE(hub->wxJiangli->object().activeSelf()) << "no rate popup before the first run";
  // The song page is the one already shown, so no page switch follows. The tap still has to take
  // effect, and at once, as no frame runs before the check.
  world().findFirst<NavigationBtn>()->OnClickBtn("Music");
  EXPECT_FALSE(hub->ti->activeSelf());
}

TEST_F(HallSceneTest, TheHallRecommendsTheFirstUnplayedSongOncePerProcessAndTheOfferedOneAlways) {
  reachHall();
  MusicCenter& music = *MusicCenter::Instance();
  const std::vector<std::string>& ids = music.SongIDs;
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(music.NowPlayBgmID, ids[0]) << "the recommended preview plays in place";
  // Opening the hall has entered the first song in this set, which is what stops the next lookup
  // from offering it again.
  EXPECT_TRUE(music.halltuijian.contains(ids[0]));

  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, false), ids[1]) << "the first one was recommended already";
  // A value saved under the bare song id marks it as played, and the "win" suffix marks a won one.
  // With the first song already recommended, the second played and the third won, the lookup has
  // to move on to the fourth.
  prefs.setEncInt(ids[1], 900);
  prefs.setBool(ids[2] + "win", true);
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, false), ids[3]) << "played or won songs are passed over";
  // With true as the last argument the answer comes from ResultID alone. Nothing has been offered
  // yet, so there is none, although the fourth song would still qualify otherwise.
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, true), std::nullopt);
  music.ResultID = ids[2];
  EXPECT_EQ(MusicContent::RecommendedId(music, prefs, true), ids[2]) << "the offered song, even won";
  // Emptied again so that the offer does not outlast this check.
  music.ResultID.clear();
}

TEST_F(HallSceneTest, ModesListInCatalogueOrderAndRememberTheirPositionFromTheSecondDeparture) {
  reachHall();
  MusicContent& list = *world().findFirst<MusicContent>();
  const MusicCenter& music = *MusicCenter::Instance();
  // The expected ids are gathered in the iteration order of itemList, so the comparison covers the
  // order of the mode as well as its content. The list of all songs follows SongIDs instead.
  std::vector<std::string> hard;
  for (const auto& [id, song] : music.itemList) {
    if (song->ex_level == "hard") hard.push_back(id);
  }
  list.ChangeMode(ListMode::Hard);
  EXPECT_EQ(list.ListIds, hard);
  // A position is stored for the mode being left, not for the one entered. This is the first time
  // the full list is left, so the entry is 0.
  EXPECT_EQ(list.lastidx.at(ListMode::ALL), 0);
  list.ChangeMode(ListMode::ALL);
  EXPECT_EQ(list.lastidx.at(ListMode::Hard), 0) << "the first departure records 0";
  EXPECT_EQ(list.ListIds, music.SongIDs);
  list.musicList()->JumpToIndex(5);
  frame();
  // The index is read back instead of assumed to be 5, since the list decides where a jump really
  // ends.
  const int at = list.musicList()->CurIndex();
  // The second departure from the full list, and so the first one that stores the real position.
  list.ChangeMode(ListMode::Hell);
  EXPECT_EQ(list.lastidx.at(ListMode::ALL), at);
  for (const std::string& id : list.ListIds) EXPECT_EQ(music.FindItem(id)->ex_level, "superhard");
}

TEST_F(HallSceneTest, EveryBindSetsTheStarsAfreshAndAPreviewResumesInPlace) {
  reachHall();
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const MusicCenter& music = *MusicCenter::Instance();
  LittleItem& row = *rows()[1];
  // Counts stars by colour, because an unearned star stays in the row and differs only in its
  // tint.
  const auto earned = [&row] {
    int n = 0;
    for (const auto& star : row.stars) n += star->color() == row.starStyle[1] ? 1 : 0;
    return n;
  };
  prefs.setEncInt(music.SongIDs[4] + "xj", 3);
  prefs.setEncInt(music.SongIDs[5] + "xj", 1);
  // One row object is bound to three songs in turn, as a recycled row would be. Going from three
  // stars to one and then to none fails if a bind only lights stars and never resets them.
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
  // Only the frames of the tap have passed. A new load would have set this flag and kept pause
  // from being offered yet.
  EXPECT_FALSE(row.isdow);
  EXPECT_TRUE(row.pause->object().activeSelf());
}

}  // namespace
