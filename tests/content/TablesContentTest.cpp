// The tables document: its 20 tables, their indexes, and the rows the game relies on.
#include "ContentFixture.h"

namespace content_test {
namespace {

// The list is compared as a set with the document's top-level keys, so its order doesn't matter. A
// table added to or dropped from the document fails the first test until this list follows.
// Spelling and case must match exactly.
const std::vector<std::string> kTables = {
    "AAKey",        "AwardGift",   "PostData",      "AwardConfig", "WebUrlPath",    "localClip",   "localCover",
    "localMusicJson", "MusicTable", "ComTest",      "valueExample", "arrayExample", "enumExample", "linkExample",
    "objectExample", "MoveBlockNum", "languageType", "language",   "CarTrans",      "Cars"};

// Commas and full stops both end a token. The output starts with one empty token, so it always has
// at least one: "US,US011.US012" gives "US", "US011" and "US012". Two separators in a row, or one
// at the end, leave an empty token, which the length check in the label test rejects.
std::vector<std::string> splitOrder(const std::string& order) {
  std::vector<std::string> out(1);
  for (const char c : order) {
    if (c == ',' || c == '.') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// Index keys are JSON object keys and so text. Each is turned into a number, and std::stoll throws
// if one doesn't start with a number. The row position stored under the key isn't needed here.
std::vector<long long> intKeysOf(const std::string& table, const std::string& column) {
  std::vector<long long> out;
  for (const auto& [key, index] : tables()[table]["IntKeys"][column].items()) {
    (void)index;
    out.push_back(std::stoll(key));
  }
  // As text "10" comes before "2", so the numbers are sorted before callers compare them with an
  // ascending range.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TablesContent, DocumentHoldsExactlyTheTwentyTablesWithConsistentIndexes) {
  const auto& doc = tables();
  ASSERT_TRUE(doc.is_object());
  std::set<std::string> names;
  for (const auto& [name, table] : doc.items()) names.insert(name);
  EXPECT_EQ(names, std::set<std::string>(kTables.begin(), kTables.end()));
  for (const auto& name : kTables) {
    SCOPED_TRACE(name);
    const auto& t = doc[name];
    ASSERT_TRUE(t["Data"].is_array());
    ASSERT_TRUE(t["IntKeys"].is_object());
    ASSERT_TRUE(t["StringKeys"].is_object());
    EXPECT_FALSE(t["Data"].empty());
    // Cars is keyed by its own column and field; the other tables share "id" and "Id".
    const std::string intColumn = name == "Cars" ? "index" : "id";
    const std::string intField = name == "Cars" ? "Index" : "Id";
    ASSERT_TRUE(t["IntKeys"].contains(intColumn));
    // Equal sizes, together with the check below that each key matches the id in its row, prove
    // that every row is indexed exactly once and that no two rows share an id.
    EXPECT_EQ(t["IntKeys"][intColumn].size(), t["Data"].size());
    for (const auto& [key, index] : t["IntKeys"][intColumn].items()) {
      // This must stop the test, because the next line uses the position to read the row.
      ASSERT_LT(index.get<std::size_t>(), t["Data"].size());
      EXPECT_EQ(std::to_string(t["Data"][index.get<std::size_t>()][intField].get<long long>()), key);
    }
    // The name index is optional, and its size isn't compared with the row count: it may leave
    // rows out, but each name it holds must lead to a row with that name.
    if (t["StringKeys"].contains("name")) {
      for (const auto& [key, index] : t["StringKeys"]["name"].items()) {
        ASSERT_LT(index.get<std::size_t>(), t["Data"].size());
        EXPECT_EQ(t["Data"][index.get<std::size_t>()]["Name"], key);
      }
    }
  }
}

TEST(TablesContent, RowSetsTheGameCountsOn) {
  struct Expect {
    std::string table, column;
    long long first, last;
  };
  // Both ends are inclusive: Cars must have exactly the keys 0 to 6, seven rows, and CarTrans
  // exactly 3 to 7, five rows. A gap fails, and so does an extra key.
  const Expect cases[] = {{"AwardGift", "id", 1, 8}, {"AwardConfig", "id", 1, 8}, {"Cars", "index", 0, 6}, {"CarTrans", "id", 3, 7}};
  for (const auto& c : cases) {
    std::vector<long long> want;
    for (long long i = c.first; i <= c.last; ++i) want.push_back(i);
    EXPECT_EQ(intKeysOf(c.table, c.column), want) << c.table;
  }
  for (const auto& gift : rows("AwardGift")) {
    // The prefixes are case-sensitive. A key shorter than four characters is taken whole by substr
    // and then matches none of them.
    const std::string prefix = gift["Key"].get<std::string>().substr(0, 4);
    EXPECT_TRUE(prefix == "weap" || prefix == "Clot" || prefix == "face") << gift;
    EXPECT_GE(gift["Finish"].get<int>(), 1);
  }
  for (const auto& card : rows("AwardConfig")) EXPECT_GT(card["CoinNum"].get<int>(), 1) << "a CoinNum of 1 reads as the best card";
  for (const auto& car : rows("Cars")) {
    EXPECT_TRUE(std::filesystem::exists(kGenerated / "Resources/PJ" / (car["Level"].get<std::string>() + ".png"))) << car;
    // NameID is a number in the row, but the index it is looked up in has text keys, hence the
    // conversion.
    EXPECT_TRUE(tables()["language"]["IntKeys"]["id"].contains(std::to_string(car["NameID"].get<int>()))) << car;
  }
  for (const auto& t : rows("CarTrans")) {
    EXPECT_EQ(t["Pos"].size(), 3u);
    EXPECT_EQ(t["Rotate"].size(), 3u);
    EXPECT_EQ(t["Scale"].size(), 3u);
  }
  for (const auto& w : rows("WebUrlPath")) {
    const std::string path = w["Webpath"];
    EXPECT_EQ(path.back(), '/') << path;
  }
}

TEST(TablesContent, ContentLabelsProbeFromOneAndCarryTheirDefaultOrder) {
  const auto ids = intKeysOf("AAKey", "id");
  ASSERT_GE(ids.size(), 2u);
  // The ids must run 1, 2, 3 and so on. With 1, 2 and 4 the check fails at i = 2, where 3 is
  // expected.
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<long long>(i + 1)) << "the probe stops at a gap";
  std::set<std::string> catalogueIds;
  for (const auto& r : catalogue()) catalogueIds.insert(r["musicId"]);
  std::set<std::string> labels;
  for (const auto& row : rows("AAKey")) {
    const std::string label = row["Name"], order = row["DefOrder"];
    SCOPED_TRACE(label);
    labels.insert(label);
    // The order text opens with its own label. As the whole label is compared with two characters,
    // a longer label fails too.
    EXPECT_EQ(order.substr(0, 2), label);
    const auto tokens = splitOrder(order);
    // The label and at least two entries after it are required; the lines below rely on tokens[1]
    // being there.
    ASSERT_GE(tokens.size(), 3u);
    EXPECT_TRUE(catalogueIds.count(tokens[1])) << "the new player's song must be in the catalogue";
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      // An entry is either a bare five-character id or ten characters that begin with one. Only
      // the first five are looked up in the catalogue, so the other five are free.
      EXPECT_TRUE(tokens[i].size() == 5 || tokens[i].size() == 10) << tokens[i];
      EXPECT_TRUE(catalogueIds.count(tokens[i].substr(0, 5))) << tokens[i];
    }
  }
  EXPECT_TRUE(labels.count("US"));
  EXPECT_TRUE(labels.count("MX"));
  // The row is taken by position, not looked up by label, so the US row has to stay first in the
  // table.
  const std::string usProbe = rows("AAKey")[0]["UrlPath"];
  const auto* entry = findAddress(usProbe);
  ASSERT_NE(entry, nullptr) << "the US pack must be found, or built-in songs would download";
  EXPECT_TRUE(std::filesystem::exists(kGenerated / (*entry)["file"].get<std::string>()));
}

TEST(TablesContent, EveryTextKeyTheGameNamesExistsInBothLanguages) {
  const auto& lang = tables()["language"];
  const std::vector<std::string> keys = {"Game_Set_Confirm", "OpenInit",          "OpenTwo",          "OpenOne",
                                         "TryAgin",          "Result_Next",       "Hall_MusicItem_02", "Hall_MusicItem_03",
                                         "Hall_MusicItem_04"};
  // Both texts must be strings with something in them; get throws if a value has another JSON
  // type.
  auto check = [&](const nlohmann::json& row) {
    EXPECT_FALSE(row["Chinese"]["StringValue"].get<std::string>().empty()) << row;
    EXPECT_FALSE(row["English"]["StringValue"].get<std::string>().empty()) << row;
  };
  // The key must be known to exist before its row position is read from the same index.
  for (const auto& key : keys) {
    ASSERT_TRUE(lang["StringKeys"]["name"].contains(key)) << key;
    check(lang["Data"][lang["StringKeys"]["name"][key].get<std::size_t>()]);
  }
  // These two texts are looked up by id instead of by name.
  for (const int id : {70, 71}) {
    ASSERT_TRUE(lang["IntKeys"]["id"].contains(std::to_string(id))) << id;
    check(lang["Data"][lang["IntKeys"]["id"][std::to_string(id)].get<std::size_t>()]);
  }
  for (const auto& row : lang["Data"]) check(row);
  EXPECT_EQ(rows("languageType").size(), 2u);
}

TEST(TablesContent, BuildConfigurationAndDownloadBatch) {
  const auto config = readJson(kGenerated / "Resources/QuenorTamrelTool_AppConfig.json");
  EXPECT_EQ(config["CHANNEL"], "ZorGoogle");
  EXPECT_EQ(config["VERSION"], "1.0.0");
  EXPECT_EQ(config["BUILD_TYPE"], "Release");
  EXPECT_EQ(config["BUILD_DATE_TIME"], "230830");
  const auto batch = readJson(kGenerated / "Resources/Data/SO_AADownloadBatch.json");
  ASSERT_FALSE(batch["DownLoadBatchList"].empty());
  // Just the first batch is followed. Each of its addresses must have a catalogue entry, and the
  // file that entry names must be on disk.
  const auto& first = batch["DownLoadBatchList"][0];
  ASSERT_FALSE(first.empty());
  for (const auto& address : first) {
    const auto* entry = findAddress(address);
    ASSERT_NE(entry, nullptr) << address;
    EXPECT_TRUE(std::filesystem::exists(kGenerated / (*entry)["file"].get<std::string>()));
  }
}

}  // namespace
}  // namespace content_test
