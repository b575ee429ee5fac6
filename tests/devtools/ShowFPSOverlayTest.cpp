// The diagnostics overlay: the corner presses that open it, the game time it counts while hidden,
// its labels and its three buttons pressed through the real overlay.
#include "core/ConfigCenter.h"
#include "core/ShowFPS.h"
#include "content/MusicCenter.h"
#include "devtools/AppendSongIds.h"
#include "engine/app/Settings.h"
#include "tests/devtools/DevtoolsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace devtools_testing {
namespace {

class ShowFPSOverlayTest : public DevtoolsFixture {
 protected:
  ShowFPS& meter() {
    ShowFPS* made = ShowFPS::Instance();
    // A non-fatal check, because the fatal form can only be used in functions that return void.
    EXPECT_NE(made, nullptr);
    return *made;
  }
};

// One press: `after` seconds of hidden time since the previous one, at overlay pixels (x, y down).
struct Press {
  float after;
  float x;
  float y;
};
constexpr float kIn = 20;    // inside the corner on both axes (540 / 4 = 135, 960 / 7 = 137.1)
constexpr float kOut = 300;  // outside it on either axis

struct CornerCase {
  const char* name;
  std::vector<Press> presses;
  int count;
  bool open;
};

std::vector<Press> series(int quickPresses, float gap = 0.3f) {
  std::vector<Press> presses{{5.0f, kIn, kIn}};  // long after the last press: it starts the series
  for (int i = 0; i < quickPresses; ++i) presses.push_back({gap, kIn, kIn});
  return presses;
}

TEST_F(ShowFPSOverlayTest, CornerPressesCountOnlyWhenQuickAndInTheTopLeftCorner) {
  std::vector<Press> outsideBetween = series(5);
  // The outside press clears the count but still becomes the previous press. Otherwise the next
  // one would be 0.6 s after the last inside press, count as slow, and leave the series at nine.
  outsideBetween.push_back({0.3f, kOut, kIn});
  for (int i = 0; i < 10; ++i) outsideBetween.push_back({0.3f, kIn, kIn});
  std::vector<Press> slowOne = series(5);
  // Too slow to count, yet it becomes the new reference, so a press 0.3 s later counts as 1.
  slowOne.push_back({0.6f, kIn, kIn});
  std::vector<Press> afterSlow = slowOne;
  afterSlow.push_back({0.3f, kIn, kIn});
  // A press counts if its gap is above 0 and below 0.5 s and it lies strictly inside both bounds.
  // That is why x = 135 misses and 134.9 hits, and why y = 137 is still inside 960 / 7.
  const CornerCase cases[] = {
      {"the first press of a series resets", series(0), 0, false},
      {"nine quick presses after it", series(9), 9, false},
      {"ten quick presses after it open", series(10), 10, true},
      {"an outside press resets; ten more open", outsideBetween, 10, true},
      {"a 0.6 s gap resets", slowOne, 0, false},
      {"the press after a slow one counts again", afterSlow, 1, false},
      {"a gap of exactly 0.5 s is too slow", series(3, 0.5f), 0, false},
      {"two presses at the same moment do not count", series(3, 0.0f), 0, false},
      {"below the top seventh", {{5, kIn, kIn}, {0.3f, kIn, 140}}, 0, false},
      {"right of the left quarter", {{5, kIn, kIn}, {0.3f, 135, kIn}}, 0, false},
      {"just inside both bounds", {{5, kIn, kIn}, {0.3f, 134.9f, 137}}, 1, false},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShowFPS& m = meter();
    // The rows share one meter. Its clock is not reset, so the 5 s before each row's first press
    // is what separates it from the row before.
    m.count = 0;
    m.isshow = false;
    for (const Press& p : c.presses) {
      // No frames run here; moving the hidden-time clock by hand gives exact gaps.
      m.timecount += p.after;
      m.OnPress({p.x, p.y});
    }
    EXPECT_EQ(m.count, c.count);
    EXPECT_EQ(m.isshow, c.open);
  }
}

TEST_F(ShowFPSOverlayTest, RealTapsAtTheTopOfTheScreenOpenItAndAtTheBottomDoNot) {
  ShowFPS& m = meter();
  // Pointer y runs up from the bottom: a tap at y = 950 is at the top of the screen.
  for (int i = 0; i < 11; ++i) {
    script.tap({20, 10});
    // Twelve steps are 0.2 s, enough for the tap to be pressed and released and still under the
    // 0.5 s limit.
    frame(12);
  }
  EXPECT_EQ(m.count, 0) << "the bottom-left corner is not the corner";
  EXPECT_FALSE(m.isshow);
  // Eleven taps are enough even if the first one only starts the series, since ten more can then
  // count.
  for (int i = 0; i < 11; ++i) {
    script.tap({20, 950});
    frame(12);
  }
  EXPECT_TRUE(m.isshow);
}

TEST_F(ShowFPSOverlayTest, ItCountsGameTimeOnlyWhileHiddenAndTheGameRuns) {
  ShowFPS& m = meter();
  frame(60);
  EXPECT_NEAR(m.timecount, 1.0f, 1e-3f);
  // With a scale of 0 frames still run but game time stands still.
  world().time().setTimeScale(0);
  frame(60);
  EXPECT_NEAR(m.timecount, 1.0f, 1e-3f) << "a pause stops the corner clock";
  world().time().setTimeScale(1);
  m.isshow = true;
  frame(60);
  EXPECT_NEAR(m.timecount, 1.0f, 1e-3f) << "the open overlay stops it too";
  // A value other than 0, so that both an added press and a reset would be noticed.
  m.count = 3;
  script.tap({20, 950});
  frame(3);
  EXPECT_EQ(m.count, 3) << "presses are not counted while it is open";
}

TEST_F(ShowFPSOverlayTest, TheSettersStoreTheirCaptionsAndValues) {
  ShowFPS& m = meter();
  m.CountId("mx");
  m.RemoteTime(3.0f);
  m.UseOrder("firebase_us");
  // Of the comma-separated text only the leading "ph" ends up behind the caption.
  m.OrderHead("ph,10001,10002");
  EXPECT_EQ(m.count_ID, "当前地区mx");
  EXPECT_EQ(m.remote_time, "云控加载时间3.000");
  EXPECT_EQ(m.use_order, "使用顺序firebase_us");
  EXPECT_EQ(m.order_head, "云控开头两字母ph");
  // A second call replaces the text instead of adding to it, again with three decimals.
  m.RemoteTime(0.25f);
  EXPECT_EQ(m.remote_time, "云控加载时间0.250");
}

TEST_F(ShowFPSOverlayTest, TheSettingOpensItFromTheStart) {
  // Merged before the test first asks for the meter, since the setting decides the state it starts
  // in.
  world().settings().merge({{"devtools", {{"showOverlay", true}}}});
  EXPECT_TRUE(meter().isshow);
}

TEST_F(ShowFPSOverlayTest, TheHideButtonClosesItAndStartsTheCountAgain) {
  useOverlay();
  ShowFPS& m = meter();
  frame();
  m.isshow = true;
  m.count = 10;
  // The position of the hide button, which is only drawn while the overlay is open.
  tapOverlay({290, 445});
  EXPECT_FALSE(m.isshow);
  EXPECT_EQ(m.count, 0);
}

struct PlayNumCase {
  int before;
  int after;
};

TEST_F(ShowFPSOverlayTest, BackToTheHallSkipsTheStartAndRaisesALowPlayCount) {
  // An empty scene under this name gives the button something to load, and the active scene's name
  // shows that it did.
  world().registerScene("Hall", [](engine::World&, engine::Scene&) {});
  useOverlay();
  // A count below 2 is raised by 2, and one of 2 or more is left alone: 1 becomes 3 while 2 stays
  // 2.
  for (const PlayNumCase c : {PlayNumCase{0, 2}, PlayNumCase{1, 3}, PlayNumCase{2, 2}, PlayNumCase{5, 5}}) {
    SCOPED_TRACE(c.before);
    ConfigCenter& config = *ConfigCenter::Instance();
    config.IsNewPlayer(true);
    prefs().setEncInt("play_num", c.before);
    // Set in the live object as well as in the preferences, so both begin the row with the same
    // count.
    config.play_num = c.before;
    ShowFPS& m = meter();
    m.isshow = true;
    frame(2);  // the first pass finds the ConfigCenter; the back button is offered from then on
    tapOverlay({290, 535});
    EXPECT_FALSE(config.IsNewPlayer());
    EXPECT_EQ(config.Play_num(), c.after);
    EXPECT_EQ(world().activeSceneName(), "Hall");
  }
}

TEST_F(ShowFPSOverlayTest, WithoutAConfigCenterThereIsNoBackButton) {
  world().registerScene("Hall", [](engine::World&, engine::Scene&) {});
  useOverlay();
  meter().isshow = true;
  frame(2);
  // The same spot that leads to the hall in the test above, but here nothing has asked for a
  // ConfigCenter.
  tapOverlay({290, 535});
  EXPECT_NE(world().activeSceneName(), "Hall");
}

TEST_F(ShowFPSOverlayTest, IdsAreAppendedToSongNamesOnceAndTheButtonGoes) {
  MusicCenter& music = *MusicCenter::Instance();
  auto song = std::make_shared<MusicItem>();
  song->musicId = "10001";
  song->musicName = "Song";
  music.itemList.add(song->musicId, song);
  useOverlay();
  ShowFPS& m = meter();
  // The meter does not know the song list itself; its button calls whatever function is set here.
  m.appendSongIds = [&music] { devtools::AppendSongIds(music); };
  m.isshow = true;
  frame();
  tapOverlay({290, 715});
  EXPECT_EQ(song->musicName, "Song10001");
  EXPECT_FALSE(m.addIDtoName);
  tapOverlay({290, 715});
  // Called directly because the button has gone, to show that the limit lies in the action and not
  // just in hiding the button.
  m.AppendIds();
  EXPECT_EQ(song->musicName, "Song10001") << "once per process";
}

TEST_F(ShowFPSOverlayTest, AMeasuredRateIsShownAfterItIsSent) {
  ShowFPS& m = meter();
  // 57 * 0.0175 = 0.9975 s, so no rate is due yet. The next frame brings 58 frames in 1.0125 s, or
  // 57.28, which is kept to one decimal.
  for (int i = 0; i < 57; ++i) m.GetFPS(0.0175f);
  EXPECT_EQ(m.frameCount, 57) << "0.9975 s is not a full second";
  m.GetFPS(0.015f);
  EXPECT_FLOAT_EQ(m.realtimeFPS, 57.3f) << "58 frames in 1.0125 s";
}

}  // namespace
}  // namespace devtools_testing
