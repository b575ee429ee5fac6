// The per-song address records: built in or from the content server, the URL rewrites, the
// cache names, the preview offset and the chart URL.
#include "content/CoverInfo.h"
#include "content/MusicClipInfo.h"
#include "content/MusicInfoExtension.h"
#include "content/MusicJsonInfo.h"
#include "content/SongAddress.h"
#include "core/AllTables.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Corvane::Excel2Json::Export::AllTables;

// A tables document with one row for each built-in table and the two regions' chart folders.
std::unique_ptr<AllTables> tablesWithLocalRows(const std::string& inAALable) {
  // Gives rows the shape the tables are built from: the "name" index maps each row's Name to its
  // position in the array, not to its Id. The WebUrlPath row below has Id 2 but is indexed as "MX"
  // -> 0.
  auto table = [](nlohmann::json rows) {
    nlohmann::json names = nlohmann::json::object();
    for (size_t i = 0; i < rows.size(); ++i) names[rows[i]["Name"].get<std::string>()] = i;
    return nlohmann::json{{"Data", rows}, {"StringKeys", {{"name", names}}}};
  };
  // The same inAALable goes into the clip, cover and chart tables, so one argument decides for all
  // three records of the song.
  auto local = [&](const std::string& name, const std::string& path) {
    return table(nlohmann::json::array({{{"Id", 1}, {"Name", name}, {"LoadPath", path}, {"InAALable", inAALable}}}));
  };
  const nlohmann::json doc = {
      {"localClip", local("MX001_song.mp3", "Assets/_A/Music/MX001_song.mp3")},
      {"localCover", local("MX001_song.png", "Assets/_A/Cover/MX001_song.png")},
      {"localMusicJson", local("MX001_song.json", "Assets/_A/Json/MX001_song.json")},
      {"WebUrlPath", table(nlohmann::json::array(
                         {{{"Id", 2}, {"Name", "MX"}, {"Localpath", "file:///dev/MX/json/"},
                           {"Webpath", "https://cdn.lanebeat.invalid/RKVL_Games/MX/json/"}}}))},
  };
  const engine::log::Capture quiet(engine::log::Level::Trace);  // the tables this document lacks
  return AllTables::Build(doc.dump());
}

// The addresses have three different shapes: the cover is on the CDN under the games folder, the
// audio is on the legacy host without that folder, and the chart name ends in a doubled ".json".
// ex_listen is text in milliseconds.
MusicItem mx001() {
  MusicItem item;
  item.musicId = "MX001";
  item.coverFile = "https://cdn.lanebeat.invalid/RKVL_Games/MX/fm/MX001_song.png";
  item.musicFile = "https://legacy.lanebeat.invalid/MX/bgm/MX001_song.mp3";
  item.json_qvtr = "https://cdn.lanebeat.invalid/RKVL_Games/MX/json/MX001_song.json.json";
  item.ex_listen = "1500";
  return item;
}

// The context holds a plain pointer to the tables, so the caller must keep them alive as long as
// it is used; null means there are no tables. The third base is the server that rewritten URLs
// point to.
SongAddressContext contextOf(const AllTables* tables, bool hasAA, std::string label) {
  SongAddressContext context;
  context.hasAA = hasAA;
  context.label = std::move(label);
  context.tables = tables;
  context.bases = {"https://legacy.lanebeat.invalid", "https://cdn.lanebeat.invalid", "http://127.0.0.1:9"};
  context.dataDir = "/data";
  return context;
}

TEST(SongAddressTest, BuiltInOrFromTheServer) {
  struct Case {
    bool hasAA;
    const char* label;
    const char* inAALable;
    bool local;
  };
  // Without the pack nothing is built in, even when the label is listed. With it, "MX" needs a row
  // that names MX, while "JP" is built in against a row that names only US, so looking for the
  // label in the text is not the whole rule.
  const Case cases[] = {
      {true, "MX", "US,MX", true},   {true, "MX", "MX", true},    {true, "MX", "JP", false},
      {true, "JP", "US", true},      {false, "MX", "US,MX", false}, {true, "", "JP", true},  // "" is in every text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " in " + c.inAALable + (c.hasAA ? "" : " without the pack"));
    const auto tables = tablesWithLocalRows(c.inAALable);
    const SongAddressContext context = contextOf(tables.get(), c.hasAA, c.label);
    const MusicItem item = mx001();
    const CoverInfo cover(item, context);
    const MusicClipInfo clip(item, context);
    const MusicJsonInfo chart(item, context);
    const AddressType expected = c.local ? AddressType::Local : AddressType::Http;
    EXPECT_EQ(cover.AddressType, expected);
    EXPECT_EQ(clip.AddressType, expected);
    EXPECT_EQ(chart.AddressType, expected);
    if (c.local) {
      EXPECT_EQ(clip.AddressablePath, "Assets/_A/Music/MX001_song.mp3");
      EXPECT_EQ(cover.AddressablePath, "Assets/_A/Cover/MX001_song.png");
      EXPECT_EQ(chart.LocalPath, "Assets/_A/Json/MX001_song.json");
      EXPECT_TRUE(clip.CachePath.empty() && clip.HttpPath.empty());
    } else {
      // The legacy audio URL gains the games folder as its host is replaced: /MX/bgm/... becomes
      // /RKVL_Games/MX/bgm/.... The chart loses one of its two ".json" endings. The cover only
      // changes host.
      EXPECT_EQ(cover.HttpPath, "http://127.0.0.1:9/RKVL_Games/MX/fm/MX001_song.png");
      EXPECT_EQ(cover.CachePath, "/data/Download/fm/MX001_song.png");
      EXPECT_EQ(clip.HttpPath, "http://127.0.0.1:9/RKVL_Games/MX/bgm/MX001_song.mp3");
      EXPECT_EQ(clip.CachePath, "/data/Download/bgm/MX001_song.mp3");
      EXPECT_EQ(chart.HttpPath, "http://127.0.0.1:9/RKVL_Games/MX/json/MX001_song.json");
      EXPECT_EQ(chart.CachePath, "/data/Download/json/MX001_song.json");
      EXPECT_TRUE(clip.AddressablePath.empty());
    }
    EXPECT_FLOAT_EQ(clip.ListenTimeOffset, 1.5f);  // whatever the address type
  }
}

TEST(SongAddressTest, UrlRewrites) {
  // The legacy base differs from the one in contextOf, so the rewrite has to follow the bases it
  // is given.
  const ContentBases bases{"https://old.example.invalid", "https://cdn.lanebeat.invalid", "http://127.0.0.1:9"};
  const std::pair<const char*, const char*> cases[] = {
      {"https://cdn.lanebeat.invalid/RKVL_Games/US/fm/a.png", "http://127.0.0.1:9/RKVL_Games/US/fm/a.png"},
      {"https://old.example.invalid/US/bgm/a.mp3", "http://127.0.0.1:9/RKVL_Games/US/bgm/a.mp3"},
      // The CDN outside the games folder, and other hosts, are left alone.
      {"https://cdn.lanebeat.invalid/other/a.png", "https://cdn.lanebeat.invalid/other/a.png"},
      {"https://elsewhere.invalid/RKVL_Games/a.png", "https://elsewhere.invalid/RKVL_Games/a.png"},
      {"Assets/_A/Cover/a.png", "Assets/_A/Cover/a.png"},
  };
  for (const auto& [url, rewritten] : cases) EXPECT_EQ(song_address::RewriteUrl(url, bases), rewritten) << url;
}

TEST(SongAddressTest, TwoSongsNeverShareACacheFile) {
  const SongAddressContext context = contextOf(nullptr, false, "US");
  MusicItem first = mx001();
  MusicItem second = mx001();
  // Only the id changes, so the second song still names the audio file MX001_song.mp3. That name
  // starts with another song's id, not its own, and therefore gets the MX002_ prefix.
  second.musicId = "MX002";
  first.coverFile = second.coverFile = "https://cdn.lanebeat.invalid/RKVL_Games/MX/fm/cover.png";
  EXPECT_EQ(CoverInfo(first, context).CachePath, "/data/Download/fm/MX001_cover.png");
  EXPECT_EQ(CoverInfo(second, context).CachePath, "/data/Download/fm/MX002_cover.png");
  // A name that already starts with the id is kept as it is.
  EXPECT_EQ(MusicClipInfo(second, context).CachePath, "/data/Download/bgm/MX002_MX001_song.mp3");
  EXPECT_EQ(MusicClipInfo(first, context).CachePath, "/data/Download/bgm/MX001_song.mp3");
}

TEST(SongAddressTest, ANameThatIsNoPlainFileNameIsNeverCached) {
  const SongAddressContext context = contextOf(nullptr, false, "US");
  const engine::log::Capture quiet(engine::log::Level::Trace);
  // A URL ending in a slash has no file name, ".." would lead out of the folder, and the last one
  // carries a query. Each still counts as Http, but its empty CachePath means there is no file to
  // read or write.
  for (const char* url : {"https://cdn.lanebeat.invalid/RKVL_Games/MX/bgm/", "https://x/..", "https://x/a.mp3?x=1"}) {
    MusicItem item = mx001();
    item.musicFile = url;
    const MusicClipInfo clip(item, context);
    EXPECT_EQ(clip.AddressType, AddressType::Http) << url;
    EXPECT_TRUE(clip.CachePath.empty()) << url;
  }
  MusicItem strange = mx001();
  // The id becomes part of the cache file's name, so an id with a path in it rules out caching
  // even though the cover URL itself is fine.
  strange.musicId = "../x";
  EXPECT_TRUE(CoverInfo(strange, context).CachePath.empty());
}

TEST(SongAddressTest, PreviewOffsets) {
  // Milliseconds become seconds and fractions are kept: "12.5" gives 0.0125. The whole text must
  // be a number, so "15s" gives 0 rather than 0.015, and "nan" gives 0 as well.
  const std::pair<const char*, float> cases[] = {{"1500", 1.5f}, {"0", 0}, {"28900", 28.9f}, {"12.5", 0.0125f},
                                                 {"", 0},        {"abc", 0}, {"15s", 0},       {"nan", 0}};
  for (const auto& [text, seconds] : cases) {
    MusicItem item = mx001();
    item.ex_listen = text;
    const engine::log::Capture log(engine::log::Level::Warn);
    EXPECT_FLOAT_EQ(MusicClipInfo::ListenOffsetOf(item), seconds) << text;
    // A zero offset is silent only when the text really is "0"; empty or unreadable text gives the
    // same zero but must leave a warning that names the field.
    EXPECT_EQ(log.contains("ex_listen"), seconds == 0 && std::string(text) != "0") << text;
  }
}

TEST(SongAddressTest, ChartUrls) {
  const auto tables = tablesWithLocalRows("JP");
  SongAddressContext context = contextOf(tables.get(), false, "US");
  MusicItem item = mx001();
  // Only the last segment counts: "whatever/" is dropped, "a1.json.json" becomes "a1.json", and
  // the folder comes from the WebUrlPath row.
  item.json_qvtr = "whatever/a1.json.json";
  // The row is chosen by the song id's region, MX, although the context's label is US. The result
  // still has the CDN host; the rewrite to the server is not part of this call.
  EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(item, context),
            "https://cdn.lanebeat.invalid/RKVL_Games/MX/json/a1.json");
  // In the editor the same row's Localpath replaces its Webpath.
  context.inEditor = true;
  EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(item, context), "file:///dev/MX/json/a1.json");

  item.musicId = "US001";  // no row for US in these tables
  EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(item, context), std::nullopt);
  // The id with a row is restored, so the empty chart name alone is what leaves the song without a
  // URL.
  item.musicId = "MX001";
  item.json_qvtr = "";
  EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(item, context), std::nullopt);
  EXPECT_EQ(MusicInfoExtension::GetMusicJsonUrl(item, contextOf(nullptr, false, "US")), std::nullopt);
}

}  // namespace
