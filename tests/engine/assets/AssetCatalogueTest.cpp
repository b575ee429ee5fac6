/*
 * Feeds small JSON catalogues through AssetCatalogue and checks what lookups give back. Reading is
 * forgiving about entries and strict about the document: a bad entry is dropped with a warning
 * while its neighbours stay, but text that is not a catalogue yields no object at all. Parsed
 * entries are then found by address or label, and remote ones are turned into URLs whose base can
 * still change after parsing.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A helper that returns a value cannot use ASSERT, so a refused document is recorded as a failure
// and an empty catalogue stands in for it.
AssetCatalogue parse(const nlohmann::json& json) {
  auto catalogue = AssetCatalogue::fromJson(json, "test");
  EXPECT_TRUE(catalogue);
  return catalogue.value_or(AssetCatalogue{});
}

TEST(AssetCatalogueTest, ReadsEntriesWithDefaultsFromTheFile) {
  // The generator's form: address, file and labels only.
  const auto catalogue = parse({{"entries",
                                 {{{"address", "Assets/_A/Sound/win.mp3"}, {"file", "Assets/_A/Sound/win.mp3"}, {"labels", {"Sound"}}},
                                  {{"address", "Assets/_A/Car/car_3.prefab"}, {"file", "Assets/_A/Car/car_3.json"}},
                                  {{"address", "Cover"}, {"file", "c.png"}, {"size", 12}, {"group", "local"}}}}});
  ASSERT_EQ(catalogue.entries().size(), 3u);
  const CatalogueEntry* win = catalogue.find("Assets/_A/Sound/win.mp3");
  ASSERT_TRUE(win);
  EXPECT_EQ(win->type, AssetType::Audio);
  EXPECT_EQ(win->group, "local");
  EXPECT_TRUE(win->hasLabel("Sound"));
  EXPECT_FALSE(catalogue.isRemote(*win));
  // The type comes from the file's extension, not the address: this address ends in .prefab but
  // its file is car_3.json, so it is Json.
  EXPECT_EQ(catalogue.find("Assets/_A/Car/car_3.prefab")->type, AssetType::Json);
  EXPECT_EQ(catalogue.find("Cover")->size, 12u);
  // An address wins over a label of the same name.
  EXPECT_EQ(catalogue.resolve("Cover").size(), 1u);
  EXPECT_EQ(catalogue.resolve("Sound").size(), 1u);
  EXPECT_TRUE(catalogue.resolve("Nothing").empty());
}

TEST(AssetCatalogueTest, LeavesOutBadEntriesAndKeepsTheRest) {
  struct Case {
    const char* why;
    nlohmann::json entry;
    const char* log;
  };
  const std::vector<Case> cases = {
      {"not an object", 3, "not an object"},
      {"no address", {{"file", "a.json"}}, "no address"},
      {"unknown type", {{"address", "a"}, {"file", "a.json"}, {"type", "mesh"}}, "unknown type"},
      {"no type, no extension", {{"address", "a"}, {"file", "a"}}, "no type"},
      {"climbs out", {{"address", "a"}, {"file", "../a.json"}}, "relative path"},
      {"absolute", {{"address", "a"}, {"file", "/etc/a.json"}}, "relative path"},
      {"backslash", {{"address", "a"}, {"file", "x\\a.json"}}, "relative path"},
      {"labels not strings", {{"address", "a"}, {"file", "a.json"}, {"labels", {1}}}, "labels"},
      {"unknown group", {{"address", "a"}, {"file", "a.json"}, {"group", "elsewhere"}}, "unknown group"},
      {"negative size", {{"address", "a"}, {"file", "a.json"}, {"size", -4}}, "size"},
      {"short hash", {{"address", "a"}, {"file", "a.json"}, {"hash", "abc"}}, "hash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    log::Capture capture(log::Level::Warn);
    // The good entry sits after the bad one, so a count of one together with finding "ok" shows
    // that reading went on past the bad entry.
    const auto catalogue = parse({{"entries", {c.entry, {{"address", "ok"}, {"file", "ok.txt"}}}}});
    EXPECT_EQ(catalogue.entries().size(), 1u);
    EXPECT_TRUE(catalogue.find("ok"));
    EXPECT_TRUE(capture.contains(c.log)) << c.log;
  }
  log::Capture capture(log::Level::Warn);
  const auto twice = parse({{"entries", {{{"address", "a"}, {"file", "1.txt"}}, {{"address", "a"}, {"file", "2.txt"}}}}});
  // With a repeated address the first entry wins: 1.txt stays and 2.txt is dropped with a warning.
  EXPECT_EQ(twice.find("a")->file, "1.txt");
  EXPECT_TRUE(capture.contains("appears twice"));
}

TEST(AssetCatalogueTest, RefusesWhatIsNotACatalogue) {
  log::Capture capture(log::Level::Warn);
  // Three ways to fail: broken syntax, a root that is an array, and "entries" given as an object
  // instead of an array.
  EXPECT_FALSE(AssetCatalogue::parse("{ nope", "a"));
  EXPECT_FALSE(AssetCatalogue::parse("[]", "b"));
  EXPECT_FALSE(AssetCatalogue::parse(R"({"entries": {}})", "c"));
  EXPECT_EQ(capture.count("catalogue"), 3u);
}

TEST(AssetCatalogueTest, RemoteGroupsBuildUrlsAndCanBeRepointed) {
  auto catalogue = parse({{"version", 7},
                          {"groups", {{"songs", {{"baseUrl", "http://127.0.0.1:1/aa/"}}}}},
                          {"entries",
                           {{{"address", "song"}, {"file", "RKVL_Games/US/bgm/x.mp3"}, {"group", "songs"}},
                            {{"address", "direct"}, {"file", "https://cdn.test/a/b.png"}}}}});
  // The version may be a JSON number; it is kept as text.
  EXPECT_EQ(catalogue.version(), "7");
  const CatalogueEntry& song = *catalogue.find("song");
  EXPECT_TRUE(catalogue.isRemote(song));
  EXPECT_EQ(catalogue.urlOf(song), "http://127.0.0.1:1/aa/RKVL_Games/US/bgm/x.mp3");
  // This entry names no remote group: a full URL in its file field is enough to make it remote,
  // and urlOf returns it unchanged.
  EXPECT_TRUE(catalogue.isRemote(*catalogue.find("direct")));
  EXPECT_EQ(catalogue.urlOf(*catalogue.find("direct")), "https://cdn.test/a/b.png");
  // The first base ended in a slash and this one does not, yet both join with a single slash. The
  // song reference was taken before the change, so the URL is built from the group's current base
  // at each call.
  catalogue.setGroupBaseUrl("songs", "http://127.0.0.1:2");
  EXPECT_EQ(catalogue.urlOf(song), "http://127.0.0.1:2/RKVL_Games/US/bgm/x.mp3");
}

}  // namespace
}  // namespace engine
