// The hall's first frame, once per case on a fresh launch: the time scale, multi-touch, the
// banner, the rate-for-coins popup on "torating" and the run count, the new-day mark after 24 h
// away, and the showroom set going.
#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "frontend/HallCNManager.h"
#include "frontend/RoleHall.h"
#include "platform/WXJiangli.h"
#include "scenes/GameFixture.h"
#include "scenes/roots/LoadHallScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

// Each case boots a fresh launch straight into the hall and stops when the scene is there but its
// first frame has not run. In that gap it writes the saved values the frame will read, and spoils
// the time scale and multi-touch. One frame then runs, and the checks compare the hall with the
// case's last two fields and with counts taken just before. Values written after that frame would
// come too late.
struct StartCase {
  const char* name;
  bool torating;
  int playNum;
  int hoursAway;  // since "login_old"
  bool popup;
  bool newDayMark;
};

// Lets a failing case be printed by its name.
std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

class HallStartTest : public scenes_testing::GameFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  // The scene to go to after loading is a static, so it is set before boot() and put back by the
  // destructor for the tests that follow in the same process.
  HallStartTest() { Vantor::LoadHallScene::afterLoading = "Hall"; }
  ~HallStartTest() override { Vantor::LoadHallScene::afterLoading = "LoadGame"; }
};

TEST_P(HallStartTest, TheFirstFrameSetsTheHallUp) {
  const StartCase& c = GetParam();
  boot();
  ASSERT_TRUE(runUntilScene("Hall", 60));
  // The hub's first frame is next: leave behind what an earlier scene could have left.
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  prefs.setBool("torating", c.torating);
  ConfigCenter::Instance()->Play_num(c.playNum);
  // Counted back from the game's own clock, so 23 and 25 hours fall on either side of the 24 h
  // limit.
  prefs.setDate("login_old", core::WallClock::now(world()) - std::chrono::hours(c.hoursAway));
  world().time().setTimeScale(0.0005f);
  auto* input = world().service<engine::input::Input>();
  ASSERT_NE(input, nullptr);
  input->setMultiTouchEnabled(true);
  HallCNManager* hub = HallCNManager::Instance();
  ASSERT_NE(hub, nullptr);
  // The showroom may have been set before this point, so the check below looks for one more and
  // not for a total.
  const int carStates = hub->roleHall->setCount();

  const size_t bannerHides = hostCallsWith("hideBannerAd").size();
  frame();
  EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f) << "a time scale near 0 is undone";
  EXPECT_FALSE(input->multiTouchEnabled());
  EXPECT_EQ(hostCallsWith("hideBannerAd").size(), bannerHides + 1) << "the banner is hidden";
  engine::SceneObject& popup = hub->wxJiangli->object();
  EXPECT_EQ(popup.activeSelf(), c.popup);
  if (c.popup) {
    EXPECT_LT(popup.transform().localScale().x, 0.5f) << "it grows from nothing";
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1.0f) << "in 0.15 s";
  }
  EXPECT_EQ(hub->ti->activeSelf(), c.newDayMark);
  EXPECT_EQ(hub->roleHall->state, HallCarState::music);
  EXPECT_EQ(hub->roleHall->setCount(), carStates + 1) << "the showroom is set once, to the song page's state";
  EXPECT_TRUE(prefs.getDate("login_old").has_value());
}

// Run counts 1 and 3 bring the popup, while 0 and 2 do not. With "torating" set it stays away at
// run 5.
INSTANTIATE_TEST_SUITE_P(Cases, HallStartTest,
                         ::testing::Values(StartCase{"FirstRunBackTheNextDay", false, 1, 25, true, true},
                                           StartCase{"SecondRunSameDay", false, 2, 23, false, false},
                                           StartCase{"ThirdRunAndOn", false, 3, 1, true, false},
                                           StartCase{"AlreadyRated", true, 5, 49, false, true},
                                           StartCase{"NoRunYet", false, 0, 0, false, false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
