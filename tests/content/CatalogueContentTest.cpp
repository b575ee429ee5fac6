// The built-in song catalogue and where each song's files live.
#include "ContentFixture.h"

#include <cctype>

namespace content_test {
namespace {

// Each record must hold all of these keys, and each value must be a string, numbers included.
const std::vector<std::string> kFields = {
    "musicId",        "orderNumber",   "musicName",     "singerName",      "coverFile",        "style",
    "musicFile",      "unlockType",    "unlockCost",    "ex_show",         "ex_listen",        "ex_level",
    "ex_tag1_genre",  "ex_tag2_speed", "ex_tag3_scene", "ex_tag4_mood",    "ex_tag5_language", "ex_ItemId",
    "ex_copyright",   "json_qvtr",     "ex_newjson",    "musicData"};

// Chart file name as the loaders build it: last segment up to its first ".", plus ".json".
std::string chartFileName(const std::string& jsonQvtr) {
  const std::string seg = lastSegment(jsonQvtr);
  // A segment of "song.v2.json" becomes "song.json". With no dot, find returns npos and the whole
  // segment is kept.
  return seg.substr(0, seg.find('.')) + ".json";
}

bool hasRow(const std::string& table, const std::string& name) {
  return tables()[table]["StringKeys"]["name"].contains(name);
}

// The name index stores row numbers, so this takes two steps: name to number, then number to row.
// It does not check that the name exists, which is why the loop over a song's files calls hasRow
// first.
const nlohmann::json& rowByName(const std::string& table, const std::string& name) {
  return rows(table)[tables()[table]["StringKeys"]["name"][name].get<std::size_t>()];
}

TEST(CatalogueContent, IsTheResourceNamedByTheAllRow) {
  const auto& all = rowByName("MusicTable", "all");
  // Localpath is stored without an extension, so ".json" is added before looking under Resources.
  EXPECT_TRUE(std::filesystem::exists(kGenerated / "Resources" / (all["Localpath"].get<std::string>() + ".json")));
}

TEST(CatalogueContent, RecordsCarryEveryFieldAsTextWithUniqueFiveCharacterIds) {
  const auto& cat = catalogue();
  ASSERT_TRUE(cat.is_array());
  // Stops the test on a short catalogue; otherwise the loop below would pass on an empty one
  // without checking anything.
  ASSERT_GE(cat.size(), 10u);
  std::set<std::string> ids, audio, covers, charts;
  for (const auto& r : cat) {
    SCOPED_TRACE(r.dump());
    for (const auto& f : kFields) {
      // This has to be an ASSERT: the record is const, and reading a missing key from a const JSON
      // object with operator[] is undefined.
      ASSERT_TRUE(r.contains(f)) << f;
      EXPECT_TRUE(r[f].is_string()) << f;
    }
    const std::string id = r["musicId"];
    // The length is asserted first because the lines below index the first two characters and take
    // them as the region.
    ASSERT_EQ(id.size(), 5u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(id[0])) && std::isupper(static_cast<unsigned char>(id[1])));
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
    EXPECT_TRUE(hasRow("WebUrlPath", id.substr(0, 2))) << "no WebUrlPath row for the region of " << id;
    EXPECT_EQ(r["ex_show"], "") << "every built-in song is listed";
    const std::string listen = r["ex_listen"];
    EXPECT_FALSE(listen.empty());
    // The listen count is text made of digits only, so signs, spaces and separators fail.
    EXPECT_EQ(listen.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(r["ex_level"] == "" || r["ex_level"] == "hard" || r["ex_level"] == "superhard");
    EXPECT_TRUE(audio.insert(lastSegment(r["musicFile"])).second);
    EXPECT_TRUE(covers.insert(lastSegment(r["coverFile"])).second);
    // Uniqueness is checked on the derived name, not the URL: "a.1.json" and "a.2.json" both
    // become "a.json" and would collide.
    EXPECT_TRUE(charts.insert(chartFileName(r["json_qvtr"])).second);
    EXPECT_EQ(lastSegment(r["musicFile"]).substr(0, 5), id) << "clip names start with their song id";
  }
}

TEST(CatalogueContent, BuiltInFilesHaveTheirRowsAndRemoteFilesAreOnTheContentServer) {
  int remote = 0;
  for (const auto& r : catalogue()) {
    const std::string id = r["musicId"];
    SCOPED_TRACE(id);
    const std::string region = id.substr(0, 2);
    // Each entry ties a local table to the file name looked up in it and to the server folder that
    // must hold the same file.
    const struct {
      std::string table, file, kind;
    } files[] = {{"localClip", lastSegment(r["musicFile"]), "bgm"},
                 {"localCover", lastSegment(r["coverFile"]), "fm"},
                 {"localMusicJson", chartFileName(r["json_qvtr"]), "json"}};
    int local = 0;
    for (const auto& f : files) {
      // The content server holds every song, so a device without the pack can still play it.
      EXPECT_TRUE(std::filesystem::exists(kGenerated / "ContentServer/RKVL_Games" / region / f.kind / f.file)) << f.file;
      // A missing row is allowed and means the file is not built in. The server check above has
      // already run by then, so it covers built-in and remote songs alike.
      if (!hasRow(f.table, f.file)) continue;
      ++local;
      const auto& row = rowByName(f.table, f.file);
      EXPECT_NE(row["InAALable"].get<std::string>().find("US"), std::string::npos);
      const auto* entry = findAddress(row["LoadPath"]);
      // Asserted because the entry is dereferenced on the next line to find the packed file.
      ASSERT_NE(entry, nullptr) << row["LoadPath"];
      EXPECT_TRUE(std::filesystem::exists(kGenerated / (*entry)["file"].get<std::string>()));
    }
    // A count of 1 or 2 would mean a song that is only partly built in, for example a clip and
    // cover without a chart.
    EXPECT_TRUE(local == 0 || local == 3) << "a song is built in with all three files or not at all";
    if (local == 0) ++remote;
    // The chart URL the loader builds from the region's prefix must name the served file.
    const auto& web = rowByName("WebUrlPath", region);
    const std::string url = web["Webpath"].get<std::string>() + chartFileName(r["json_qvtr"]);
    // Comparing from "/RKVL_Games/" onwards leaves out the host. For region "AB" and chart
    // "AB123.json" the rest must be "/RKVL_Games/AB/json/AB123.json". If the marker is absent,
    // substr throws and the test fails.
    EXPECT_EQ(url.substr(url.find("/RKVL_Games/")), "/RKVL_Games/" + region + "/json/" + chartFileName(r["json_qvtr"]));
    for (const auto& field : {"musicFile", "coverFile", "json_qvtr"}) {
      EXPECT_NE(r[field].get<std::string>().find("/RKVL_Games/" + region + "/"), std::string::npos) << field;
    }
  }
  // Keeps the remote case covered: if every song were built in, the checks above could pass
  // without meeting one.
  EXPECT_GE(remote, 3);
}

// The reverse of the previous test: it starts from the table rows and looks for the song, so a row
// left behind after its song was removed is caught.
TEST(CatalogueContent, EveryBuiltInRowNamesACatalogueFile) {
  std::set<std::string> files;
  for (const auto& r : catalogue()) {
    files.insert(lastSegment(r["musicFile"]));
    files.insert(lastSegment(r["coverFile"]));
    files.insert(chartFileName(r["json_qvtr"]));
  }
  for (const std::string table : {"localClip", "localCover", "localMusicJson"}) {
    // The minimum row count keeps the loop below from passing on an empty table.
    ASSERT_GE(rows(table).size(), 10u) << table;
    for (const auto& row : rows(table)) EXPECT_TRUE(files.count(row["Name"])) << table << " " << row["Name"];
  }
}

}  // namespace
}  // namespace content_test
