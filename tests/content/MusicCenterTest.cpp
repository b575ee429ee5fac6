#include "content/MusicCenter.h"

#include "SongContentFixture.h"
#include "content/FreeMidiInfo.h"
#include "content/MusicClipInfo.h"
#include "content/MusicJsonInfo.h"
#include "content/MusicJsonLoader.h"
#include "content/SongClips.h"
#include "core/SoundManager.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

// Catalogue records for `ids`: catalogue difficulty "superhard" and unlock kind "coin" so that
// every mark an order sets can be told apart from it.
nlohmann::json record(const std::string& id) {
  return {{"musicId", id},
          {"musicName", "Song " + id},
          {"singerName", "Band " + id},
          {"coverFile", "https://cdn.lanebeat.invalid/RKVL_Games/US/fm/" + id + ".png"},
          {"musicFile", "https://cdn.lanebeat.invalid/RKVL_Games/US/bgm/" + id + ".mp3"},
          {"json_qvtr", "https://cdn.lanebeat.invalid/RKVL_Games/US/json/" + id + ".json"},
          {"unlockType", "coin"},
          {"unlockCost", "100"},
          {"ex_show", ""},
          {"ex_listen", "1500"},
          {"ex_level", "superhard"}};
}

std::string catalogueOf(const Ids& ids) {
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& id : ids) doc.push_back(record(id));
  return doc.dump();
}

const Ids kFive{"US001", "US002", "US003", "US004", "US005"};

class MusicCenterTest : public core_testing::CoreFixture {
 protected:
  MusicCenter& music() { return *MusicCenter::Instance(); }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(world()); }

  MusicCenter& withCatalogue(const Ids& ids = kFive) {
    music().LoadCatalogue(catalogueOf(ids));
    return music();
  }
  MusicItem& item(const std::string& id) { return *music().FindItem(id); }

  void win(const std::string& id) { prefs().setBool(id + "win", true); }
  void score(const std::string& id, int value) { prefs().setEncInt(id, value); }

  // Scripted random picks: records each range asked for and answers `answer`.
  void pickAlways(size_t answer) {
    music().SetRandom([this, answer](size_t count) {
      pickedFrom.push_back(count);
      return answer;
    });
  }
  std::vector<size_t> pickedFrom;
};

// --- catalogue parse -----------------------------------------------------------------------

TEST_F(MusicCenterTest, ParseKeepsListedRecordsFirstOfEachIdAndFixesChartsAndUnlocks) {
  nlohmann::json doc = nlohmann::json::array();
  doc.push_back(record("US001"));
  doc.push_back(record("US002"));
  doc.back()["ex_show"] = "1";  // hidden
  doc.push_back(record("US003"));
  doc.back()["ex_show"] = " ";  // a blank is listed
  doc.push_back(record("US001"));
  doc.back()["musicName"] = "the repeat";
  doc.push_back(record("US004"));
  doc.back()["json_qvtr"] = "https://x/json/a1.json.json";
  doc.back()["unlockType"] = "";
  doc.back()["unlockCost"] = "500";
  doc.push_back({{"musicId", "US005"}, {"ex_listen", 2500}});  // a number, and missing keys
  doc.push_back("not a record");

  const engine::log::Capture log(engine::log::Level::Warn);
  const auto items = MusicCenter::ParseMusicItemJson(doc.dump());

  Ids ids;
  for (const auto& [id, item] : items) ids.push_back(id);
  EXPECT_EQ(ids, (Ids{"US001", "US003", "US004", "US005"}));
  EXPECT_EQ((*items.find("US001"))->musicName, "Song US001");
  EXPECT_TRUE(log.contains("US001"));
  const MusicItem& fixed = **items.find("US004");
  EXPECT_EQ(fixed.json_qvtr, "https://x/json/a1.json");
  EXPECT_EQ(fixed.unlockType, "coin,video");
  EXPECT_EQ(fixed.unlockCost, "300");
  const MusicItem& sparse = **items.find("US005");
  EXPECT_EQ(sparse.ex_listen, "2500");
  EXPECT_EQ(sparse.musicName, "");
  EXPECT_EQ(sparse.unlockType, "coin,video");
}

TEST_F(MusicCenterTest, ADocumentThatIsNoArrayGivesAnEmptyCatalogue) {
  for (const char* text : {"", "{}", "[1,2", "\"US001\""}) {
    const engine::log::Capture log(engine::log::Level::Error);
    EXPECT_TRUE(MusicCenter::ParseMusicItemJson(text).empty()) << text;
    EXPECT_TRUE(log.contains("not a JSON array")) << text;
  }
}

// --- order strings -------------------------------------------------------------------------

TEST_F(MusicCenterTest, TheOrderExample) {
  withCatalogue().ChangeOderAndPathStr("US_01,US003\xEF\xBC\x8CUS005,US002US004.US009");

  EXPECT_EQ(music().order_head, "US");
  EXPECT_EQ(music().SongIDs, (Ids{"US005", "US002", "US004", "US001", "US003"}));
  EXPECT_EQ(music().newMusicID, "US003");
  EXPECT_EQ(music().newMusicLen, 30000);
  const MusicItemPtr starter = FreeMidiInfo::tuijInfo();
  EXPECT_EQ(starter->musicId, "US003");
  EXPECT_EQ(starter->musicName, "Song US003(test)");
  EXPECT_EQ(starter->unlockType, "Free");
  EXPECT_EQ(starter->ex_level, "");
  EXPECT_EQ(starter->musicFile, item("US003").musicFile);
  EXPECT_EQ(starter->ex_listen, "1500");

  EXPECT_EQ(item("US005").ex_level, "");
  EXPECT_EQ(item("US005").unlockType, "Free");
  EXPECT_EQ(item("US002").ex_level, "hard");
  EXPECT_EQ(item("US002").unlockType, "Free");
  EXPECT_EQ(item("US004").ex_level, "hard");
  EXPECT_EQ(item("US004").unlockType, "coin");
  EXPECT_EQ(item("US001").ex_level, "superhard");
  // The new-player song keeps its catalogue values; only the copy is changed.
  EXPECT_EQ(item("US003").ex_level, "superhard");
  EXPECT_EQ(item("US003").unlockType, "coin");
  EXPECT_EQ(item("US003").musicName, "Song US003");
  EXPECT_TRUE(music().musicInitSuccess);
}

// The first four places are marked free/plain, free/hard, hard and superhard; the catalogue's
// own marks are "normal" here so that each place's mark shows.
TEST_F(MusicCenterTest, EachOfTheFirstFourPlacesGetsItsOwnDifficultyMark) {
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& id : kFive) {
    nlohmann::json r = record(id);
    r["ex_level"] = "normal";
    doc.push_back(r);
  }
  music().LoadCatalogue(doc.dump());
  music().ChangeOderAndPathStr("US_x,US005,US004,US003,US002,US001,US005");
  ASSERT_EQ(music().SongIDs, (Ids{"US004", "US003", "US002", "US001", "US005"}));
  const std::vector<std::pair<std::string, std::string>> marks = {
      {"", "Free"}, {"hard", "Free"}, {"hard", "coin"}, {"superhard", "coin"}, {"normal", "coin"}};
  for (size_t place = 0; place < marks.size(); ++place) {
    EXPECT_EQ(item(music().SongIDs[place]).ex_level, marks[place].first) << "place " << place;
    EXPECT_EQ(item(music().SongIDs[place]).unlockType, marks[place].second) << "place " << place;
  }
}

TEST_F(MusicCenterTest, OrderStrings) {
  struct Case {
    const char* order;
    Ids songIds;
    const char* newPlayer;  // "" : none set
    const char* head;
  };
  const Case cases[] = {
      // Blanks list the whole catalogue and set no new-player song.
      {"   ", {"US001", "US002", "US003", "US004", "US005"}, "", "  "},
      {"", {"US001", "US002", "US003", "US004", "US005"}, "", ""},
      // Shorter than two characters: an empty head, the rest as for any other order.
      {"U", {"US001", "US002", "US003", "US004", "US005"}, "", ""},
      // A token with a leading blank (6 characters) and one of 4 are ignored; a repeat is
      // listed once, at its first place.
      {"US_a,US002, US003,US04,US005,US004,US005", {"US005", "US004", "US001", "US002", "US003"}, "US002", "US"},
      // A new-player token that is no catalogue id sets none.
      {"US_b,ZZ999,US002", {"US002", "US001", "US003", "US004", "US005"}, "", "US"},
      // Empty pieces are kept (so token 1 is ""), and a 10-character token is two ids.
      {",,US009US003.US001", {"US003", "US001", "US002", "US004", "US005"}, "", ",,"},
      // Token 1 is not listed by itself: it comes at its catalogue place.
      {"X_c,US005", {"US001", "US002", "US003", "US004", "US005"}, "US005", "X_"},
      // A full-width comma separates, and is one character of the head.
      {"\xEF\xBC\x8CUS001,US002", {"US002", "US001", "US003", "US004", "US005"}, "US001", "\xEF\xBC\x8CU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    MusicCenter& center = withCatalogue();
    center.newMusicID.clear();
    center.newMusicLen = 0;
    const engine::log::Capture quiet(engine::log::Level::Trace);
    center.ChangeOderAndPathStr(c.order);
    EXPECT_EQ(center.SongIDs, c.songIds);
    EXPECT_EQ(center.newMusicID, c.newPlayer);
    EXPECT_EQ(center.newMusicLen, std::string(c.newPlayer).empty() ? 0 : 30000);
    EXPECT_EQ(center.order_head, c.head);
    EXPECT_TRUE(center.musicInitSuccess);
    // The first four positions are marked whatever the order.
    EXPECT_EQ(item(center.SongIDs[0]).unlockType, "Free");
    EXPECT_EQ(item(center.SongIDs[1]).ex_level, "hard");
    EXPECT_EQ(item(center.SongIDs[3]).ex_level, "superhard");
    EXPECT_EQ(item(center.SongIDs[4]).unlockType, "coin");
  }
}

TEST_F(MusicCenterTest, AnOrderAppliedAgainMarksOnlyItsOwnHeads) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US001,US002,US003,US004");
  ASSERT_EQ(item("US002").ex_level, "hard");
  music().ChangeOderAndPathStr("L,US004,US005,US004");

  EXPECT_EQ(music().SongIDs, (Ids{"US005", "US004", "US001", "US002", "US003"}));
  EXPECT_EQ(item("US002").ex_level, "superhard");  // back to the catalogue's, then not a head
  EXPECT_EQ(item("US002").unlockType, "coin");
  EXPECT_EQ(item("US001").ex_level, "hard");
  EXPECT_EQ(item("US001").unlockType, "coin");
  EXPECT_EQ(FreeMidiInfo::tuijInfo()->musicId, "US004");
}

TEST_F(MusicCenterTest, ChartPathsLoseADoubledExtension) {
  nlohmann::json doc = nlohmann::json::parse(catalogueOf({"US001", "US002"}));
  doc[1]["json_qvtr"] = "Assets/a1.json.json";
  music().LoadCatalogue(doc.dump());
  item("US002").json_qvtr = "Assets/b2.json.json";  // changed after the parse
  music().ChangeOderAndPathStr("L,US001");
  EXPECT_EQ(item("US002").json_qvtr, "Assets/b2.json");
}

TEST_F(MusicCenterTest, AnEmptyCatalogueStillFinishesOrderingAndNeverPicks) {
  const engine::log::Capture quiet(engine::log::Level::Trace);
  withCatalogue({}).ChangeOderAndPathStr("US_default,US001,US002");
  EXPECT_TRUE(music().musicInitSuccess);
  EXPECT_TRUE(music().SongIDs.empty());
  EXPECT_TRUE(FreeMidiInfo::tuijInfo()->musicId.empty());
  pickAlways(0);
  music().GetToGameMusic();
  EXPECT_EQ(music().musicItem, nullptr);
  EXPECT_EQ(music().GetMusic(), nullptr);
  EXPECT_TRUE(pickedFrom.empty());
}

// --- the first and the next song -----------------------------------------------------------

TEST_F(MusicCenterTest, AReturningPlayerStartsWithTheSongLastWon) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US003,US002");
  prefs().setEncString("old_win_id", "US004");
  music().GetToGameMusic();
  EXPECT_EQ(music().musicItem, music().FindItem("US004"));
}

TEST_F(MusicCenterTest, OtherwiseWithTheFirstSongNotScoredOrNotWon) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US003,US002");  // US003 US002 US001 US004 US005
  prefs().setEncString("old_win_id", "ZZ123");                     // no catalogue song
  win("US003");
  score("US003", 10);
  score("US002", 5);  // scored, not won
  music().GetToGameMusic();
  EXPECT_EQ(music().musicItem->musicId, "US002");

  win("US002");
  win("US001");  // won, never scored
  music().GetToGameMusic();
  EXPECT_EQ(music().musicItem->musicId, "US001");
}

TEST_F(MusicCenterTest, WithEverySongWonAndScoredTheStartIsRandom) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US003,US002");
  for (const auto& id : kFive) {
    win(id);
    score(id, 1);
  }
  pickAlways(3);
  music().GetToGameMusic();
  EXPECT_EQ(pickedFrom, (std::vector<size_t>{5}));
  EXPECT_EQ(music().musicItem->musicId, music().SongIDs[3]);
}

TEST_F(MusicCenterTest, TheNextSongIsTheFirstNotWonAndNotCurrent) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US003,US002");  // US003 US002 US001 US004 US005
  music().musicItem = music().FindItem("US003");
  EXPECT_EQ(music().GetMusic()->musicId, "US002");
  win("US002");
  EXPECT_EQ(music().GetMusic()->musicId, "US001");
  music().musicItem = music().FindItem("US001");
  EXPECT_EQ(music().GetMusic()->musicId, "US003");
}

TEST_F(MusicCenterTest, WithEverySongWonTheNextSongIsRandomAndMayBeTheCurrentOne) {
  withCatalogue().ChangeOderAndPathStr("L,US001,US003,US002");
  for (const auto& id : kFive) win(id);
  music().musicItem = music().FindItem("US003");
  pickAlways(0);
  EXPECT_EQ(music().GetMusic()->musicId, "US003");
  pickAlways(99);  // a pick out of range is held to the list
  EXPECT_EQ(music().GetMusic()->musicId, music().SongIDs.back());
}

// --- release of idle audio -----------------------------------------------------------------

// A SongClips whose memory a test fills.
class HeldClips : public SongClips {
 public:
  using SongClips::SongClips;
  void put(const std::string& id) {
    memory_[id] = engine::AudioClip::create(id, 8000, 1, std::vector<float>(80, 0.1f));
  }
};

class MusicCenterReleaseTest : public MusicCenterTest {
 protected:
  void SetUp() override {
    auto clips = std::make_unique<HeldClips>(world());
    held = clips.get();
    music().SongLoader = std::move(clips);
    withCatalogue();
    for (const auto& id : kFive) {
      auto info = std::make_shared<MusicClipInfo>();
      info->MusicId = id;
      music()._clipInfos.add(id, info);
      held->put(id);
    }
  }
  double now() { return world().time().realtimeSinceStartup(); }
  // The sound manager's song source, without its boot.
  void putOnSongSource(engine::AudioClipPtr clip) {
    SoundManager& sound = *SoundManager::Instance();
    if (!sound._audioSource) sound._audioSource = world().createObject("song").addComponent<engine::AudioSource>();
    sound._audioSource->setClip(std::move(clip));
  }
  void stampedAgo(const std::string& id, double seconds) {
    music()._clipUseTimeDictionary[id] = static_cast<float>(now() - seconds);
  }
  HeldClips* held = nullptr;
};

TEST_F(MusicCenterReleaseTest, ClipsIdleLongerThanTenSecondsAreFreedUnlessInUse) {
  frame(20 * 60);  // 20 s in, so every stamp is a real earlier time
  stampedAgo("US001", 9);
  stampedAgo("US002", 11);
  stampedAgo("US003", 11);  // the current song
  stampedAgo("US004", 11);  // the next song
  stampedAgo("US005", 11);  // on the song source
  music().musicItem = music().FindItem("US003");
  music().nextItem = music().FindItem("US004");
  putOnSongSource(held->GetClip("US005"));

  music().ChangeOderAndPathStr("L,US001");
  frame(3);
  EXPECT_FALSE(held->HasClip("US002"));
  EXPECT_FALSE(music()._clipUseTimeDictionary.contains("US002"));
  for (const char* id : {"US001", "US003", "US004", "US005"}) EXPECT_TRUE(held->HasClip(id)) << id;

  // The next pass comes 5 s later; by then US001 has been idle for 14 s.
  frame(4 * 60);
  EXPECT_TRUE(held->HasClip("US001"));
  frame(60 + 3);
  EXPECT_FALSE(held->HasClip("US001"));
  EXPECT_TRUE(held->HasClip("US003"));
}

TEST_F(MusicCenterReleaseTest, AtMostOneClipIsFreedAFrameAndNeverStampedOnesNot) {
  frame(20 * 60);
  stampedAgo("US002", 30);
  stampedAgo("US004", 30);
  music().ChangeOderAndPathStr("L,US001");
  // The pass starts at once: the first idle clip goes in this frame, the second a frame later.
  EXPECT_FALSE(held->HasClip("US002"));
  EXPECT_TRUE(held->HasClip("US004"));
  frame();
  EXPECT_FALSE(held->HasClip("US004"));
  frame(20 * 60);
  for (const char* id : {"US001", "US003", "US005"}) EXPECT_TRUE(held->HasClip(id)) << id;
}

TEST_F(MusicCenterReleaseTest, TheSoundManagersStampsReachTheCatalogue) {
  frame(60);
  SoundManager& sound = *SoundManager::Instance();
  putOnSongSource(nullptr);
  sound.AudioPlay(held->GetClip("US002"), false);
  sound.AudioPlay(held->GetClip("US003"), false);  // US002 leaves the source
  float stamp = -1;
  ASSERT_TRUE(music().TryGetClipLastUseTime("US002", stamp));
  EXPECT_FLOAT_EQ(stamp, static_cast<float>(now()));
  EXPECT_FALSE(music()._clipUseTimeDictionary.contains("US003"));
}

TEST_F(MusicCenterReleaseTest, APausedGameHoldsThePasses) {
  music().ChangeOderAndPathStr("L,US001");
  frame(20 * 60);
  world().time().setTimeScale(0);
  stampedAgo("US002", 11);
  frame(30 * 60);
  EXPECT_TRUE(held->HasClip("US002"));
  world().time().setTimeScale(1);
  frame(5 * 60 + 2);
  EXPECT_FALSE(held->HasClip("US002"));
}

}  // namespace

// --- the built-in catalogue, end to end ----------------------------------------------------

namespace content_test {
namespace {

using Ids = std::vector<std::string>;

class MusicCenterCatalogueTest : public SongContentFixture {
 protected:
  void SetUp() override {
    SongContentFixture::SetUp();
    world().settings().merge({{"content", {{"serverBaseUrl", server.baseUrl()}}}});
  }
  MusicCenter& music() { return *MusicCenter::Instance(); }
};

TEST_F(MusicCenterCatalogueTest, TheBuiltInCatalogueIsOrderedAndItsSongsLoad) {
  music().Init();
  music().CreateMusicInfos();
  ASSERT_TRUE(frameUntil([&] { return music().musicInitSuccess; }));

  // No remote answer in tests: the US default order, which lists every song.
  Ids expected;
  for (const auto& entry : catalogue()) expected.push_back(entry["musicId"]);
  std::sort(expected.begin(), expected.end());
  Ids listed = music().SongIDs;
  EXPECT_EQ(listed.front(), "US001");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(FreeMidiInfo::tuijInfo()->musicId, "US001");
  EXPECT_EQ(music()._clipInfos.size(), expected.size());

  // Without the regional pack every song comes from the content server.
  std::string chart;
  const MusicJsonInfo* info = music().JsonInfoOf("MX002");
  ASSERT_NE(info, nullptr);
  (void)music().MusicJsonLoader->LoadJsonAsync(*info, [&](const std::string& text) { chart = text; });
  ASSERT_TRUE(frameUntil([&] { return !chart.empty(); }));
  EXPECT_TRUE(MusicJsonLoader::IsChart(chart));
}

TEST_F(MusicCenterCatalogueTest, ARetryKeepsTheRecordsItHas) {
  music().Init();
  music().CreateMusicInfos();
  const MusicItemPtr first = music().FindItem("US003");
  const MusicClipInfo* clip = music().ClipInfoOf("US003");
  ASSERT_TRUE(first && clip);
  ASSERT_TRUE(frameUntil([&] { return music().musicInitSuccess; }));
  music().CreateMusicInfos();
  EXPECT_EQ(music().FindItem("US003"), first);
  EXPECT_EQ(music().ClipInfoOf("US003"), clip);
  EXPECT_TRUE(music().musicInitSuccess);
}

}  // namespace
}  // namespace content_test
