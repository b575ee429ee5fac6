// Building the process's table set from the built-in resource: the real generated document,
// missing and malformed documents, Base64 documents and the load modes.
#include "TableTestSupport.h"

#include "core/TableHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/Base64.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tables_test {
namespace {

using namespace Corvane::Excel2Json::Export;
using Corvane::TableTool::JsonFileType;
using Corvane::TableTool::LoadMode;
using Corvane::TableTool::TableHelper;
using Reason = TableException::Reason;

// Parsing throws on a missing or malformed file, so a bad asset fails the test instead of counting
// as a table with no rows.
json readJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// The table set belongs to the whole process, so it is reset on both sides of each test. Otherwise
// a set built by one test would answer the reads of the next, and the document served there would
// never be opened.
class TableHelperTest : public testing::Test {
 protected:
  void SetUp() override { TableHelper::Reset(); }
  void TearDown() override { TableHelper::Reset(); }

  // Serves `text` as the built-in resource from a folder of its own.
  void serve(const std::string& text, const std::string& extension = ".json") {
    // With the default extension this gives TableTool/allInOne.json under the temporary folder,
    // the resource that the log names without its extension.
    const auto file = folder.path() / "TableTool" / ("allInOne" + extension);
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes as given, line breaks included. The temporary stream closes at
    // the end of the statement, so the file is complete before a read can reach it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    TableHelper::SetResourceRoots({folder.path()});
  }

  testing_support::TempDir folder;
};

TEST_F(TableHelperTest, FirstReadBuildsEveryTableFromTheGeneratedDocument) {
  const AllTables& tables = TableHelper::AllTables();
  EXPECT_EQ(&tables, &TableHelper::AllTables()) << "built once";
  EXPECT_EQ(AllTables::Current(), &tables);

  const std::filesystem::path assets = LANEBEAT_ASSETS_DIR;
  // Row counts are taken from the asset files and not written here as constants, so adding a row
  // to an asset does not break the test. The file stem is the table name: Cars.json would give the
  // key Cars.
  std::map<std::string, std::size_t> expected;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "tables")) {
    expected[entry.path().stem().string()] = readJsonFile(entry.path()).size();
  }
  std::size_t builtInSongs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "songs")) {
    // A song without a "remote" field counts as built in, because the lookup falls back to false.
    if (!readJsonFile(entry.path()).value("remote", false)) ++builtInSongs;
  }
  // These three tables have no file of their own among the assets counted above; each has one row
  // for every built-in song.
  for (const char* name : {"localClip", "localCover", "localMusicJson"}) expected[name] = builtInSongs;
  expected["MusicTable"] = 1;
  // 16 files in the tables folder plus the 4 names added here. A table file added or removed stops
  // the test at this point, before the longer comparison.
  ASSERT_EQ(expected.size(), 20u);

  const std::map<std::string, std::size_t> rows = {
      {"AAKey", tables.AAKey->Data.size()},
      {"AwardGift", tables.AwardGift->Data.size()},
      {"PostData", tables.PostData->Data.size()},
      {"AwardConfig", tables.AwardConfig->Data.size()},
      {"WebUrlPath", tables.WebUrlPath->Data.size()},
      {"localClip", tables.localClip->Data.size()},
      {"localCover", tables.localCover->Data.size()},
      {"localMusicJson", tables.localMusicJson->Data.size()},
      {"MusicTable", tables.MusicTable->Data.size()},
      {"ComTest", tables.ComTest->Data.size()},
      {"valueExample", tables.valueExample->Data.size()},
      {"arrayExample", tables.arrayExample->Data.size()},
      {"enumExample", tables.enumExample->Data.size()},
      {"linkExample", tables.linkExample->Data.size()},
      {"objectExample", tables.objectExample->Data.size()},
      {"MoveBlockNum", tables.MoveBlockNum->Data.size()},
      {"languageType", tables.languageType->Data.size()},
      {"language", tables.language->Data.size()},
      {"CarTrans", tables.CarTrans->Data.size()},
      {"Cars", tables.Cars->Data.size()},
  };
  // Comparing whole maps checks names and counts together, so a table missing on either side fails
  // as well as a wrong count.
  EXPECT_EQ(rows, expected);
  for (const auto& [name, count] : expected) EXPECT_TRUE(tables.HasTable(name)) << name;

  // Rows the rest of the game starts from.
  EXPECT_EQ(tables.FindTableAAKeyById(1).Name, "US");
  EXPECT_EQ(tables.FindTableMusicTableByName("all").Localpath, "Data/MusicList");
  EXPECT_EQ(tables.FindTableLanguageByName("Result_Next").English.StringValue, "Next Song");
  EXPECT_EQ(tables.FindTableCarsByIndex(6).Level, "SS");
  EXPECT_EQ(tables.FindTableCarTransById(7).Rotate, (std::vector<float>{8.0f, 145.0f, 0.0f}));
  // Follows a link from one row to a row of another table and reads the enum there, which works
  // only if the linked table was built too.
  EXPECT_EQ(tables.FindTableLinkExampleByName("link2").__EnumExample()->__Enum(), EnumEnumExample::Belt);
  // This value is 2^53 + 1, the first whole number a double cannot hold. Had the cell passed
  // through a double, it would come back as 9007199254740992.
  EXPECT_EQ(tables.FindTableValueExampleByName("value1").LongValue, 9007199254740993LL);
}

TEST_F(TableHelperTest, AMissingResourceIsLoggedAndEveryLaterReadTriesAgain) {
  TableHelper::SetResourceRoots({folder.path()});
  {
    engine::log::Capture capture(engine::log::Level::Error);
    // This read and the next both fail, so the first failure leaves nothing behind that a later
    // read could take for a built set.
    EXPECT_EQ(reasonOf([] { (void)TableHelper::AllTables(); }), Reason::NotBuilt);
    EXPECT_EQ(messageOf([] { (void)TableHelper::AllTables(); }), "TableTool未构建,请先构建！");
    EXPECT_TRUE(capture.contains("the built-in resource TableTool/allInOne was not found", "tables"));
  }
  // There is no Reset before this, so the read below succeeds only because a failed build is not
  // remembered.
  serve(fixtureDocument().dump());
  EXPECT_EQ(TableHelper::AllTables().FindTableAAKeyByName("MX").Id, 2);
}

TEST_F(TableHelperTest, DocumentsThatCannotBeReadFailEveryReadUntilFixed) {
  // The text is served as the whole document, and logged is a fragment of the expected error. Both
  // unparsable text and valid JSON of the wrong kind end in the same reason, so only the log tells
  // them apart.
  struct Case {
    const char* name;
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"not JSON", "{\"AAKey\": {\"Data\": [", "the tables document is not valid JSON"},
      {"empty", "", "the tables document is not valid JSON"},
      {"an array", "[1, 2]", "the tables document is array, not an object"},
      {"a string", "\"tables\"", "the tables document is string, not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends with a good set built. Without this Reset the next case would get that set
    // back and its bad text would never be read.
    TableHelper::Reset();
    serve(c.text);
    engine::log::Capture capture(engine::log::Level::Error);
    EXPECT_EQ(reasonOf([] { (void)TableHelper::AllTables(); }), Reason::BadDocument);
    EXPECT_TRUE(capture.contains(c.logged, "tables"));
    EXPECT_EQ(reasonOf([] { (void)TableHelper::AllTables(); }), Reason::BadDocument) << "tried again";
    // Overwrites the same file, again without a Reset, to show that correcting the resource is
    // enough.
    serve(fixtureDocument().dump());
    EXPECT_EQ(TableHelper::AllTables().FindTableAAKeyById(1).Name, "US");
  }
}

TEST_F(TableHelperTest, ATableMissingFromTheDocumentStaysAbsent) {
  json doc = fixtureDocument();
  // Three mismatches in one document: a table that is gone, one that is a string, and one the code
  // has no type for. The first two leave a null table pointer and a warning.
  doc.erase("Cars");
  doc["language"] = "not a table";
  doc["Weapons"] = table(json::array({{{"Id", 1}}}));
  serve(doc.dump());
  engine::log::Capture capture(engine::log::Level::Warn);
  const AllTables& tables = TableHelper::AllTables();
  EXPECT_TRUE(capture.contains("the tables document has no table Cars; every lookup in it will fail", "tables"));
  EXPECT_TRUE(capture.contains("table language is string, not an object", "tables"));
  EXPECT_EQ(tables.Cars, nullptr);
  EXPECT_EQ(tables.language, nullptr);
  // A lookup in an absent table throws MissingTable, while the Has functions below answer false,
  // so callers can ask first.
  EXPECT_EQ(reasonOf([&] { (void)tables.FindTableCarsByIndex(0); }), Reason::MissingTable);
  EXPECT_EQ(reasonOf([&] { (void)tables.FindTableLanguageByName("OpenOne"); }), Reason::MissingTable);
  EXPECT_FALSE(tables.HasTable("Cars"));
  EXPECT_FALSE(tables.HasTableValue("language", "name", "OpenOne"));
  EXPECT_FALSE(tables.HasTable("Weapons")) << "document members with no table are ignored";
  // 20 tables less Cars and language leave 18; Weapons adds nothing.
  EXPECT_EQ(tables.Database.size(), 18u);
  EXPECT_EQ(tables.FindTableAAKeyById(2).Name, "MX");
}

TEST_F(TableHelperTest, CellsOfTheWrongTypeAreLoggedAndLeftAtTheirDefaults) {
  // Each case damages one place in a fresh copy of the fixture document. The check looks at the
  // damaged value and, in several cases, at its neighbours, since a bad cell must not cost the
  // rest of the row or table.
  struct Case {
    const char* name;
    std::function<void(json& doc)> spoil;
    const char* logged;
    std::function<void(const AllTables&)> check;
  };
  // Values are not converted to fit. 3000000000 is above the int limit of 2147483647 and gives 0,
  // not a wrapped number; 1.5 gives 0, not 1; and 1 does not become true.
  const Case cases[] = {
      {"int given text", [](json& d) { d["Cars"]["Data"][0]["UnlockNeed"] = "800"; },
       "Cars[0].UnlockNeed should be an int, got string \"800\"",
       [](const AllTables& t) {
         // The log names the array position, Cars[0], while this lookup takes an index value.
         // Position 0 of the fixture has index 2, and position 1 has index 0.
         EXPECT_EQ(t.FindTableCarsByIndex(2).UnlockNeed, 0);
         EXPECT_EQ(t.FindTableCarsByIndex(2).Level, "B") << "the rest of the row is read";
       }},
      {"int out of range", [](json& d) { d["valueExample"]["Data"][0]["IntValue"] = 3000000000LL; },
       "valueExample[0].IntValue should be an int", [](const AllTables& t) { EXPECT_EQ(t.FindTableValueExampleById(1).IntValue, 0); }},
      {"int with a fraction", [](json& d) { d["valueExample"]["Data"][0]["LongValue"] = 1.5; },
       "valueExample[0].LongValue should be a 64-bit int", [](const AllTables& t) { EXPECT_EQ(t.FindTableValueExampleById(1).LongValue, 0); }},
      {"string given a number", [](json& d) { d["AAKey"]["Data"][1]["UrlPath"] = 5; },
       "AAKey[1].UrlPath should be a string, got number 5", [](const AllTables& t) { EXPECT_EQ(t.FindTableAAKeyById(2).UrlPath, ""); }},
      {"bool given a number", [](json& d) { d["valueExample"]["Data"][0]["BoolValue"] = 1; },
       "valueExample[0].BoolValue should be a bool", [](const AllTables& t) { EXPECT_FALSE(t.FindTableValueExampleById(1).BoolValue); }},
      {"missing field", [](json& d) { d["language"]["Data"][0].erase("English"); },
       "language[0].English is missing",
       [](const AllTables& t) {
         // Only the missing record falls back to its default; the other language in the same row
         // is still read.
         EXPECT_EQ(t.FindTableLanguageById(70).English.StringValue, "");
         EXPECT_EQ(t.FindTableLanguageById(70).Chinese.StringValue, "还可以翻开一张");
       }},
      {"record given text", [](json& d) { d["language"]["Data"][1]["Chinese"] = "滑动"; },
       "language[1].Chinese should be a record, got string", [](const AllTables& t) { EXPECT_EQ(t.FindTableLanguageById(71).Chinese.StringValue, ""); }},
      {"nested field of the wrong type", [](json& d) { d["language"]["Data"][1]["English"]["StringValue"] = json::array(); },
       "language[1].English.StringValue should be a string, got array", [](const AllTables& t) { EXPECT_EQ(t.FindTableLanguageById(71).English.StringValue, ""); }},
      {"array element of the wrong type", [](json& d) { d["CarTrans"]["Data"][0]["Pos"][1] = "up"; },
       "CarTrans[0].Pos[1] should be a number, got string",
       [](const AllTables& t) { EXPECT_EQ(t.FindTableCarTransById(7).Pos, (std::vector<float>{0.0f, 0.0f, -6.5f})); }},
      {"array given a number", [](json& d) { d["CarTrans"]["Data"][0]["Scale"] = 1.0; },
       "CarTrans[0].Scale should be an array, got number", [](const AllTables& t) { EXPECT_TRUE(t.FindTableCarTransById(7).Scale.empty()); }},
      {"array of records", [](json& d) { d["objectExample"]["Data"][0]["Vector3Array"]["Vector3"][0] = 3; },
       "objectExample[0].Vector3Array.Vector3[0] should be a record",
       [](const AllTables& t) {
         const auto& points = t.FindTableObjectExampleById(1).Vector3Array.Vector3;
         // The bad first element stays as a default record, so the list keeps its length and the
         // second point keeps its position. The Pos case follows the same rule: its bad middle
         // value becomes 0 and -6.5 stays third.
         ASSERT_EQ(points.size(), 2u);
         EXPECT_EQ(points[1].Z, -1.0f);
       }},
      {"row not an object", [](json& d) { d["Cars"]["Data"][1] = 42; },
       "Cars[1] is number, not an object; the row keeps its defaults",
       [](const AllTables& t) {
         EXPECT_EQ(t.FindTableCarsByIndex(0).UnlockType, "") << "the index still names the row";
         EXPECT_EQ(t.FindTableCarsByIndex(1).UnlockNeed, 500) << "later rows keep their place";
       }},
      {"Data not an array", [](json& d) { d["AwardGift"]["Data"] = json::object(); },
       "table AwardGift: Data is object, not an array; it has no rows",
       [](const AllTables& t) {
         EXPECT_TRUE(t.AwardGift->Data.empty());
         // The table itself exists, so the failure is about the row and the reason is not
         // MissingTable.
         EXPECT_EQ(reasonOf([&] { (void)t.FindTableAwardGiftById(1); }), Reason::BadRowIndex);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableHelper::Reset();
    json doc = fixtureDocument();
    c.spoil(doc);
    serve(doc.dump());
    // The capture has to be in place before the next line, because that first read is what builds
    // the tables and logs the warnings.
    engine::log::Capture capture(engine::log::Level::Warn);
    const AllTables& tables = TableHelper::AllTables();
    EXPECT_TRUE(capture.contains(c.logged, "tables"));
    c.check(tables);
    // AAKey is read in every case to show that damage in one place leaves the other lookups
    // working.
    EXPECT_EQ(tables.FindTableAAKeyByName("US").Id, 1);
  }
}

TEST_F(TableHelperTest, ACleanDocumentLogsNoWarnings) {
  serve(fixtureDocument().dump());
  engine::log::Capture capture(engine::log::Level::Warn);
  (void)TableHelper::AllTables();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().message;
}

TEST_F(TableHelperTest, ABase64DocumentReadsAsItsPlainForm) {
  const std::string plain = fixtureDocument().dump();
  std::string wrapped = engine::base64::encode(plain);
  // Breaks the text into lines of 76 characters. The step is 77 because each inserted newline
  // shifts the rest by one: the first goes in at 76, the next line runs from 77 to 152, and the
  // second newline goes in at 153.
  for (std::size_t at = 76; at < wrapped.size(); at += 77) wrapped.insert(at, 1, '\n');
  serve(wrapped + "\n", ".txt");
  // Built explicitly so that the document type is stated before any read can start a build of its
  // own.
  TableHelper::Build(LoadMode::Resource, JsonFileType::Base64);
  const AllTables& fromBase64 = TableHelper::AllTables();
  const auto fromPlain = AllTables::Build(plain);
  EXPECT_EQ(fromBase64.Database.size(), fromPlain->Database.size());
  EXPECT_EQ(fromBase64.FindTableLanguageById(71).Chinese.StringValue, fromPlain->FindTableLanguageById(71).Chinese.StringValue);
  EXPECT_EQ(fromBase64.FindTableCarsByIndex(0).NameID, fromPlain->FindTableCarsByIndex(0).NameID);
  EXPECT_EQ(fromBase64.FindTableArrayExampleById(1).BoolArray, fromPlain->FindTableArrayExampleById(1).BoolArray);

  engine::log::Capture capture(engine::log::Level::Error);
  // Decoding fails before the current set is replaced, so references held from earlier reads, such
  // as fromBase64, stay valid.
  EXPECT_EQ(reasonOf([] { TableHelper::CreateAllTable("not base64!", true); }), Reason::BadDocument);
  EXPECT_TRUE(capture.contains("the tables document is not valid Base64", "tables"));
  EXPECT_EQ(&TableHelper::AllTables(), &fromBase64) << "a failed read keeps the built set";
}

TEST_F(TableHelperTest, BuildKeepsAnExistingSetAndCreateAllTableReplacesIt) {
  serve(fixtureDocument().dump());
  const AllTables& first = TableHelper::AllTables();
  // Build does nothing when a set exists, so the address stays the same. CreateAllTable below
  // replaces the set regardless, and the later checks therefore read through AllTables() and not
  // through first.
  TableHelper::Build();
  EXPECT_EQ(&TableHelper::AllTables(), &first);
  json doc = fixtureDocument();
  doc["AAKey"]["Data"][0]["Name"] = "CA";
  TableHelper::CreateAllTable(doc.dump(), false);
  EXPECT_EQ(TableHelper::AllTables().FindTableAAKeyById(1).Name, "CA");
  EXPECT_EQ(AllTables::Current(), &TableHelper::AllTables());
}

TEST_F(TableHelperTest, OnlyTheResourceModeBuildsSynchronously) {
  serve(fixtureDocument().dump());
  engine::log::Capture capture(engine::log::Level::Error);
  EXPECT_EQ(reasonOf([] { TableHelper::Build(LoadMode::ByAddress, JsonFileType::Json); }), Reason::UnsupportedMode);
  EXPECT_NE(messageOf([] { TableHelper::Build(LoadMode::ByAddress, JsonFileType::Json); }).find("BuildAsync"),
            std::string::npos);
  // A value outside the enum throws the same reason as a known mode that cannot build here; the
  // log line is what tells them apart.
  EXPECT_EQ(reasonOf([] { TableHelper::Build(static_cast<LoadMode>(7), JsonFileType::Json); }), Reason::UnsupportedMode);
  EXPECT_TRUE(capture.contains("load mode 7 is out of range", "tables"));
  // No Reset is needed: this read builds from the served resource because the refused builds
  // stored nothing.
  EXPECT_EQ(TableHelper::AllTables().FindTableAAKeyById(1).Name, "US") << "no set was left behind";
}

// The same Reset on both sides as above, here with a world whose frames drive the routines.
class TableHelperAsync : public testing_support::WorldFixture {
 protected:
  void SetUp() override { TableHelper::Reset(); }
  void TearDown() override { TableHelper::Reset(); }
  // The base fixture is constructed first, so world exists by the time this initializer runs. The
  // behaviour is there just to own the routines.
  engine::Behaviour& owner = world.createObject("loader").addComponent<engine::Behaviour>();
};

TEST_F(TableHelperAsync, BuildsAFrameLaterInTheResourceMode) {
  owner.startRoutine(TableHelper::BuildAsync());
  // Starting the routine builds nothing yet. Current() is used because it only reports the set,
  // whereas AllTables() would build one on the spot and hide the wait.
  EXPECT_EQ(AllTables::Current(), nullptr);
  frame();
  ASSERT_NE(AllTables::Current(), nullptr);
  EXPECT_EQ(&TableHelper::AllTables(), AllTables::Current());
}

TEST_F(TableHelperAsync, FailsInEveryOtherMode) {
  engine::log::Capture capture(engine::log::Level::Error);
  owner.startRoutine(TableHelper::BuildAsync(LoadMode::ByAddress, JsonFileType::Json));
  // Two frames, one more than a successful build takes, so a set that arrived late would be
  // noticed by the last check.
  frame(2);
  // The failure happens while the routine runs, so the test looks for it in the log and does not
  // expect an exception from the call that started it.
  EXPECT_TRUE(capture.contains("请重新导表生成对应的TableTool"));
  EXPECT_EQ(AllTables::Current(), nullptr);
}

}  // namespace
}  // namespace tables_test
