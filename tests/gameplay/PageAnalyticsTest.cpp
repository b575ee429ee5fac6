// What the in-run pages report to the analytics host: the pause button and the start page's
// steering button, each in both schemes.
#include "content/MusicCenter.h"
#include "engine/host/HostBridge.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/pages/StartInit.h"
#include "platform/DiVudAdedure.h"
#include "tests/platform/QuenorSdkFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Presses the page handlers directly and reads back what reached the host, so neither a button nor
// a running level is needed.
class PageAnalyticsTest : public platform_testing::SdkFixture {
 protected:
  void SetUp() override {
    start();
    auto song = std::make_shared<MusicItem>();
    song->musicName = "Night Drive";
    // Set before any press, because the events carry the song's name.
    MusicCenter::Instance()->musicItem = song;
    engine::SceneObject& pages = world().createObject("Pages");
    hud = &pages.addComponent<GameUI>();
    startPage = &pages.addComponent<StartInit>();
    frame();
  }
  // Keeps the first argument of each "track" call, which is the event text. A call without
  // arguments is skipped.
  std::vector<std::string> tracked() {
    std::vector<std::string> texts;
    for (const auto& call : host().callsOf("track")) {
      if (!call.args.empty()) texts.push_back(engine::hostArgText(call.args[0]));
    }
    return texts;
  }

  GameUI* hud = nullptr;
  StartInit* startPage = nullptr;
};

TEST_F(PageAnalyticsTest, ThePauseAndSteeringButtonsReportOnlyInTheGamePlayScheme) {
  struct Case {
    const char* name;
    // Takes both pages, so one table can hold presses on either of them.
    std::function<void(GameUI&, StartInit&)> press;
    Vantor::DotType scheme;
    std::vector<std::string> sent;
  };
  // Each button appears once per scheme: under shushu it sends one game_play event with its own
  // action, under pormel it sends nothing.
  const Case cases[] = {
      {"pause", [](GameUI& hud, StartInit&) { hud.OnPauseGame(); }, Vantor::DotType::shushu,
       {R"({"eventName":"game_play","data":{"action":"pause_click","music_name":"Night Drive"},"level":10})"}},
      {"pause", [](GameUI& hud, StartInit&) { hud.OnPauseGame(); }, Vantor::DotType::pormel, {}},
      {"steering", [](GameUI&, StartInit& start) { start.OnLRSpeed(); }, Vantor::DotType::shushu,
       {R"({"eventName":"game_play","data":{"action":"install_click","music_name":"Night Drive"},"level":10})"}},
      {"steering", [](GameUI&, StartInit& start) { start.OnLRSpeed(); }, Vantor::DotType::pormel, {}},
  };
  for (const Case& c : cases) {
    // Changed long after the pages have started, so the handlers must read the scheme at the
    // moment of the press.
    Vantor::DiVudAdedure::Instance()->dotType = c.scheme;
    host().clearCalls();
    c.press(*hud, *startPage);
    // Compares the whole list, so a second event or a changed field fails as well, and an empty
    // list means that nothing was tracked.
    EXPECT_EQ(tracked(), c.sent) << c.name << (c.scheme == Vantor::DotType::shushu ? " shushu" : " pormel");
  }
}

}  // namespace
