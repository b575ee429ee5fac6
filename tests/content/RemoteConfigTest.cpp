#include "content/RemoteConfig.h"

#include "ContentFixture.h"
#include "content/FreeMidiInfo.h"
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace content_test {
namespace {

// The build's default orders (AAKey DefOrder).
std::string defaultOrder(const std::string& region) {
  for (const auto& row : rows("AAKey")) {
    if (row["Name"] == region) return row["DefOrder"];
  }
  ADD_FAILURE() << "no AAKey row " << region;
  return {};
}

class RemoteConfigTest : public core_testing::CoreFixture {
 protected:
  RemoteConfigTest() {
    world().settings().merge({{"device", {{"locale", "en_US"}, {"country", ""}}}});
    MusicCenter::Instance()->LoadCatalogue(readText(kGenerated / "Resources/Data/MusicList.json"));
  }
  ~RemoteConfigTest() override { Corvane::TableTool::TableHelper::Reset(); }

  RemoteConfig& remote() { return *RemoteConfig::Instance(); }
  MusicCenter& music() { return *MusicCenter::Instance(); }
};

TEST_F(RemoteConfigTest, Answers) {
  const std::string us = defaultOrder("US");
  const std::string mx = defaultOrder("MX");
  // A remote US order that differs from the default: its new-player song is US004.
  const std::string remoteUs = "US_remote,US004,US010,US009";
  const std::string remoteMx = "MX_remote,MX002,MX001";
  struct Case {
    std::string answer;
    std::string savedLabel;
    std::string locale;
    std::string listName;
    std::string applied;  // the order whose new-player song and first id are expected
    std::string label;    // ConfigCenter.AALable afterwards
    bool hasRemote;
  };
  const Case cases[] = {
      {"", "", "en_US", "default" + us, us, "US", false},
      {"  \n", "", "en_US", "default" + us, us, "US", false},
      {"{}", "", "en_US", "firebase_" + us, us, "US", true},
      {R"({"rc_musiclist_142": ")" + remoteUs + R"("})", "", "en_US", remoteUs, remoteUs, "US", true},
      // Other keys, well-formed or not, change nothing.
      {R"({"inters_delay": 30, "rc_musiclist_142": ")" + remoteUs + R"("})", "US", "en_US", remoteUs, remoteUs, "US",
       true},
      {R"({"inters_delay": "soon", "rc_musiclist_142": ")" + remoteUs + R"("})", "US", "en_US", remoteUs, remoteUs,
       "US", true},
      {R"({"inters_delay": {"x": []}, "rc_musiclist_142": ")" + remoteUs + R"("})", "US", "en_US", remoteUs,
       remoteUs, "US", true},
      // A US player with a Spanish system gets the MX default; the label stays.
      {R"({"rc_musiclist_142": ")" + remoteUs + R"("})", "US", "es_MX", "firebase_" + mx, mx, "US", true},
      // Another region's order: the player's own default.
      {R"({"rc_musiclist_142": ")" + remoteUs + R"("})", "MX", "en_US", "firebase_" + mx, mx, "MX", true},
      // No saved label: the remote order's region becomes the label for this process.
      {R"({"rc_musiclist_142": ")" + remoteMx + R"("})", "", "en_US", remoteMx, remoteMx, "MX", true},
      // A saved label without an AAKey row is no label: the device's region and its default.
      {R"({"rc_musiclist_142": ")" + remoteUs + R"("})", "JP", "en_US", "firebase_" + us, us, "US", true},
      // Answers that are no JSON object, and orders the catalogue cannot take.
      {"not json", "", "en_US", "firebase_" + us, us, "US", true},
      {"[1, 2]", "", "en_US", "firebase_" + us, us, "US", true},
      {R"({"rc_musiclist_142": "U"})", "", "en_US", "firebase_" + us, us, "US", true},
      {R"({"rc_musiclist_142": 12345})", "", "en_US", "firebase_" + us, us, "US", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer + " / saved \"" + c.savedLabel + "\" / " + c.locale);
    core::SavedPrefs::of(world()).setEncString("AALable", c.savedLabel);
    world().settings().merge({{"device", {{"locale", c.locale}}}});
    ConfigCenter::Instance()->AALable = c.savedLabel;
    remote().has_remote = false;
    music().musicInitSuccess = false;

    const engine::log::Capture quiet(engine::log::Level::Trace);
    remote().ParseRemoteStr(c.answer);

    EXPECT_TRUE(music().musicInitSuccess);
    EXPECT_EQ(remote().listName, c.listName);
    EXPECT_EQ(remote().has_remote, c.hasRemote);
    EXPECT_EQ(ConfigCenter::Instance()->AALable, c.label);
    EXPECT_EQ(music().order_head, c.applied.substr(0, 2));
    const auto tokens = std::vector<std::string>{c.applied.substr(c.applied.find(',') + 1, 5),
                                                 c.applied.substr(c.applied.find(',') + 7, 5)};
    EXPECT_EQ(FreeMidiInfo::tuijInfo()->musicId, tokens[0]);
    EXPECT_EQ(music().SongIDs.front(), tokens[1]);
  }
}

// A remote order is applied as written; only a new-player token that is no catalogue id gives
// way, to the region's default new-player song. The head is cut in characters.
TEST_F(RemoteConfigTest, AnOrderWithAnUnknownStarterOrAWideHeadIsAppliedAsWritten) {
  const std::string us = defaultOrder("US");
  const std::string usStarter = us.substr(us.find(',') + 1, 5);
  struct Case {
    std::string order;
    std::string label;    // ConfigCenter.AALable afterwards
    std::string starter;  // FreeMidiInfo's song
    std::string first;    // the first listed song
  };
  const Case cases[] = {
      {"US_x,ZZ999,US002", "US", usStarter, "US002"},
      {"US_x,,US009US010", "US", usStarter, "US009"},
      {"\xE6\x97\xA5\xE6\x9C\xAC_x,US004,US010", "\xE6\x97\xA5\xE6\x9C\xAC", "US004", "US010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    core::SavedPrefs::of(world()).setEncString("AALable", "");
    ConfigCenter::Instance()->AALable = "";
    const engine::log::Capture quiet(engine::log::Level::Trace);
    remote().ParseRemoteStr(nlohmann::json{{"rc_musiclist_142", c.order}}.dump());
    EXPECT_EQ(remote().listName, c.order);
    EXPECT_EQ(ConfigCenter::Instance()->AALable, c.label);
    EXPECT_EQ(FreeMidiInfo::tuijInfo()->musicId, c.starter);
    ASSERT_FALSE(music().SongIDs.empty());
    EXPECT_EQ(music().SongIDs.front(), c.first);
  }
}

TEST_F(RemoteConfigTest, WithoutAnAnswerTheDefaultOrderEndsTheWait) {
  // The SDK answers "" once its 3 s are up.
  remote().GetRemoteConfig();
  for (int i = 0; i < 5 * 60 && !music().musicInitSuccess; ++i) frame();
  EXPECT_TRUE(music().musicInitSuccess);
  EXPECT_EQ(remote().listName, "default" + defaultOrder("US"));
  EXPECT_GE(remote().endTime, 0.0f);
}

}  // namespace
}  // namespace content_test
