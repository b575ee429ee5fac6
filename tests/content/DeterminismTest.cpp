// Running the generator again must give the same bytes as the build did.
#include "ContentFixture.h"

#include "support/TempDir.h"

#include <fmt/format.h>

#include <cstdlib>

namespace content_test {
namespace {

// Runs the content generator as a separate process and compares what it writes into a temporary
// directory with the files of the build, then feeds it broken input and expects a refusal. The
// tests build an argument string, pass it through the shell with all output discarded, and judge
// the run by its exit status and the files it leaves. Zero means success; the refusal tests accept
// any other status.
int runGenerator(const std::string& args) {
  const std::string cmd = std::string("\"") + LANEBEAT_CONTENT_GEN + "\" " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// The quotes keep a path with spaces together as one shell argument.
std::string quoted(const std::filesystem::path& p) { return fmt::format("\"{}\"", p.string()); }

TEST(ContentDeterminism, SongChartAndCoverRenderToTheSameBytes) {
  testing_support::TempDir dir;
  const auto def = kAssets / "songs/US001.json";
  // The build names its work files after this field, not after the definition's own file name.
  const std::string file = readJson(def)["file"];
  ASSERT_EQ(runGenerator("song " + quoted(def) + " " + quoted(dir.path() / "a.wav") + " " + quoted(dir.path() / "a.json")), 0);
  ASSERT_EQ(runGenerator("cover " + quoted(def) + " " + quoted(dir.path() / "a.svg")), 0);
  EXPECT_TRUE(readBytes(dir.path() / "a.wav") == readBytes(kGenerated / "work/wav" / (file + ".wav")));
  EXPECT_EQ(readText(dir.path() / "a.json"), readText(kGenerated / "work/json" / (file + ".json")));
  EXPECT_EQ(readText(dir.path() / "a.svg"), readText(kGenerated / "work/svg" / (file + ".svg")));
}

TEST(ContentDeterminism, TablesCatalogueRoadsAndCarsAreRewrittenIdentically) {
  testing_support::TempDir dir;
  std::string defs;
  // Directory order is unspecified, so the output has to match whichever order the definitions are
  // passed in.
  for (const auto& e : std::filesystem::directory_iterator(kAssets / "songs")) {
    if (e.path().extension() == ".json") defs += fmt::format(" {}", quoted(e.path()));
  }
  ASSERT_EQ(runGenerator("meta " + quoted(kAssets / "tables") + " " + quoted(dir.path()) + defs), 0);
  for (const std::string rel : {"Resources/TableTool/allInOne.json", "Resources/Data/MusicList.json",
                                "Catalogue/catalog.json", "content_manifest.json", "Assets/_A/Road/road_coast.json",
                                "Assets/_A/Car/car_5.json", "Resources/Data/SO_AADownloadBatch.json"}) {
    EXPECT_EQ(readText(dir.path() / rel), readText(kGenerated / rel)) << rel;
  }
}

TEST(ContentDeterminism, GeneratorRefusesABrokenSongDefinition) {
  testing_support::TempDir dir;
  const auto bad = dir.path() / "bad.json";
  {
    // The inner scope closes the stream, so the text is on disk before the generator reads it.
    std::ofstream out(bad);
    out << R"({"id": "us1", "file": "x", "title": "t", "artist": "a", "bpm": 120, "root": 57, "seed": 1,)"
           R"( "progression": [0], "sections": [["verse", 4]]})";
  }
  EXPECT_NE(runGenerator("song " + quoted(bad) + " " + quoted(dir.path() / "x.wav") + " " + quoted(dir.path() / "x.json")), 0);
  // A refusal must also leave no audio behind, not just return an error.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.wav"));
  EXPECT_NE(runGenerator("sfx notAnEffect " + quoted(dir.path() / "y.wav")), 0);
}

TEST(ContentDeterminism, GeneratorRefusesBrokenTables) {
  struct Case {
    std::string table, text;
  };
  const Case cases[] = {{"Cars", R"([{"Index": "zero", "Level": "C"}])"},
                        {"AwardGift", R"([{"Id": 1, "Key": "a"}, {"Id": 1, "Key": "b"}])"},
                        {"language", R"({"rows": []})"}};
  for (const auto& c : cases) {
    // A fresh copy for each case keeps exactly one table broken and stops output of an earlier
    // case from being mistaken for this one's.
    testing_support::TempDir dir;
    const auto tablesDir = dir.path() / "tables";
    std::filesystem::copy(kAssets / "tables", tablesDir);
    // The temporary stream closes at the end of this statement, before the generator starts.
    std::ofstream(tablesDir / (c.table + ".json"), std::ios::trunc) << c.text;
    EXPECT_NE(runGenerator("meta " + quoted(tablesDir) + " " + quoted(dir.path() / "out") + " " +
                           quoted(kAssets / "songs/US001.json")),
              0)
        << c.table;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out/Resources/TableTool/allInOne.json")) << c.table;
  }
}

}  // namespace
}  // namespace content_test
