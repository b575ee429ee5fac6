// Lookups by key, by table name and through the document's indexes.
#include "TableTestSupport.h"

#include "core/AllTables.h"
#include "engine/core/Log.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>

namespace tables_test {
namespace {

using namespace Corvane::Excel2Json::Export;
using Reason = TableException::Reason;

// The document is passed on as text, so each test also runs the parsing that Build does, and
// changes to a json document count only if made before this call.
std::unique_ptr<AllTables> build(const json& doc) { return AllTables::Build(doc.dump()); }

class TableLookups : public testing::Test {
 protected:
  std::unique_ptr<AllTables> tables = build(fixtureDocument());
  // Members are initialised in the order they are declared, so this reference must stay below the
  // pointer it reads. Being const, it also holds the tests to lookups that work on a const set.
  const AllTables& t = *tables;
};

TEST_F(TableLookups, FindByIntAndStringKeysAcrossTables) {
  // Every read returns text, so that ints, floats, arrays and enums can share one list of cases.
  struct Case {
    const char* name;
    std::function<std::string(const AllTables&)> read;
    std::string expected;
  };
  // The Cars rows are stored with Index 2, 0, 1, so a lookup that took the key for a position
  // would return "coin" for index 0 instead of "Free". 9007199254740993 is 2^53 + 1, which a
  // double cannot hold: reading it through one would give 9007199254740992.
  const Case cases[] = {
      {"AAKey by id", [](const AllTables& t) { return t.FindTableAAKeyById(2).Name; }, "MX"},
      {"AAKey by name", [](const AllTables& t) { return t.FindTableAAKeyByName("US").DefOrder; }, "US_default,US001"},
      {"AwardGift by id", [](const AllTables& t) { return t.FindTableAwardGiftById(1).Key; }, "weap_gift_01"},
      {"AwardConfig by id", [](const AllTables& t) { return std::to_string(t.FindTableAwardConfigById(1).CoinNum); }, "50"},
      {"WebUrlPath by name", [](const AllTables& t) { return t.FindTableWebUrlPathByName("US").Webpath; }, "https://cdn.test/US/web/"},
      {"localClip by name", [](const AllTables& t) { return t.FindTableLocalClipByName("US001_a.mp3").LoadPath; }, "Assets/_A/Music/US001_a.mp3"},
      {"localCover by id", [](const AllTables& t) { return t.FindTableLocalCoverById(1).Name; }, "US001_a.png"},
      {"localMusicJson by name", [](const AllTables& t) { return t.FindTableLocalMusicJsonByName("US001_a.json").InAALable; }, "US"},
      {"MusicTable by name", [](const AllTables& t) { return t.FindTableMusicTableByName("all").Localpath; }, "Data/MusicList"},
      {"language by id, Chinese", [](const AllTables& t) { return t.FindTableLanguageById(70).Chinese.StringValue; }, "还可以翻开一张"},
      {"language by name, English", [](const AllTables& t) { return t.FindTableLanguageByName("TryAgin").English.StringValue; }, "Swipe to try again"},
      {"CarTrans by id", [](const AllTables& t) { return fmt::format("{}", fmt::join(t.FindTableCarTransById(7).Rotate, ",")); }, "8,145,0"},
      {"Cars by index 0 is the second row", [](const AllTables& t) { return t.FindTableCarsByIndex(0).UnlockType; }, "Free"},
      {"Cars by index 2 is the first row", [](const AllTables& t) { return std::to_string(t.FindTableCarsByIndex(2).NameID); }, "102"},
      {"PostData by id", [](const AllTables& t) { return fmt::format("{}", t.FindTablePostDataById(1).Contrast); }, "1.05"},
      {"MoveBlockNum by id", [](const AllTables& t) { return std::to_string(t.FindTableMoveBlockNumById(2).MaxCount); }, "8"},
      {"valueExample keeps 64-bit ints", [](const AllTables& t) { return std::to_string(t.FindTableValueExampleByName("value1").LongValue); }, "9007199254740993"},
      {"arrayExample arrays", [](const AllTables& t) { return fmt::format("{}", fmt::join(t.FindTableArrayExampleById(1).LongArray, ",")); }, "10000000000"},
      {"objectExample nested records", [](const AllTables& t) { return fmt::format("{}", t.FindTableObjectExampleByName("object1").Vector3Array.Vector3.at(1).Z); }, "-1"},
      {"languageType id 0 as enum", [](const AllTables& t) { return std::to_string(static_cast<int>(t.FindTableLanguageTypeById(1).__Enum())); }, "1"},
      {"enumExample as enum", [](const AllTables& t) { return t.FindTableEnumExampleByName("Belt").__Enum() == EnumEnumExample::Belt ? "Belt" : "?"; }, "Belt"},
      {"ComTest by name", [](const AllTables& t) { return t.FindTableComTestByName("first").Config1; }, "alpha"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    // A lookup that throws is reported and leaves the text empty, so the remaining cases still
    // run.
    EXPECT_NO_THROW(got = c.read(t));
    EXPECT_EQ(got, c.expected);
  }
}

// All the comparisons are of addresses, so a lookup that returned a copy with equal fields would
// fail.
TEST_F(TableLookups, EveryWayToARowGivesTheSameSharedObject) {
  const TableAAKey& byId = t.FindTableAAKeyById(1);
  EXPECT_EQ(&byId, &t.FindTableAAKeyByName("US"));
  EXPECT_EQ(&byId, &(*t.AAKey)("name", "US"));
  EXPECT_EQ(&byId, &(*t.AAKey)("id", 1));
  EXPECT_EQ(&byId, &t.GetTableValue("AAKey", "id", 1));
  EXPECT_EQ(&byId, &t.GetTableValue("AAKey", "name", "US"));
  EXPECT_EQ(&byId, &t.GetTable("AAKey").Get("name", "US"));
  // US is the first row written, so its index entries name position 0.
  EXPECT_EQ(&byId, &t.AAKey->Data[0]);
}

TEST_F(TableLookups, AbsentKeysThrowKeyNotFoundWhileHasAnswersFalse) {
  EXPECT_FALSE(t.AAKey->Has("id", 5));
  EXPECT_TRUE(t.AAKey->Has("id", 2));
  EXPECT_TRUE(t.AAKey->Has("name", "MX"));
  EXPECT_FALSE(t.AAKey->Has("name", "mx"));      // keys are exact
  EXPECT_FALSE(t.AAKey->Has("index", 1));        // no such column
  EXPECT_FALSE(t.AAKey->Has("id", "1"));         // "id" is an int column
  // An int key is searched among the int columns and a string key among the string columns. "name"
  // is no int column, so asking it for 1 misses just as an unknown column does.
  const std::pair<const char*, std::function<void()>> misses[] = {
      {"AAKey id 5", [&] { (void)t.FindTableAAKeyById(5); }},
      {"AAKey name", [&] { (void)t.FindTableAAKeyByName("FR"); }},
      {"Cars index 3", [&] { (void)t.FindTableCarsByIndex(3); }},
      {"language name", [&] { (void)t.FindTableLanguageByName("NoSuchText"); }},
      {"unknown column", [&] { (void)t.AAKey->GetValue("code", "US"); }},
      {"int key in a string column", [&] { (void)t.GetTableValue("AAKey", "name", 1); }},
      {"unknown table", [&] { (void)t.GetTable("Weapons"); }},
      {"value of an unknown table", [&] { (void)t.GetTableValue("Weapons", "id", 1); }},
  };
  for (const auto& [name, call] : misses) EXPECT_EQ(reasonOf(call), Reason::KeyNotFound) << name;
}

TEST_F(TableLookups, TablesByNameCoverEveryTableOfTheDocument) {
  // The fixture has 20 tables, so a table added to it changes this count and the one in the last
  // test.
  EXPECT_EQ(t.Database.size(), 20u);
  EXPECT_TRUE(t.HasTable("localMusicJson"));
  EXPECT_FALSE(t.HasTable("Weapons"));
  // Table names are exact when asked for, even though member names in the document match in any
  // case.
  EXPECT_FALSE(t.HasTable("aakey"));
  EXPECT_TRUE(t.HasTableValue("AAKey", "name", "US"));
  EXPECT_FALSE(t.HasTableValue("AAKey", "name", "FR"));
  // An unknown table answers false here, where GetTableValue throws KeyNotFound.
  EXPECT_FALSE(t.HasTableValue("Weapons", "name", "US"));
  EXPECT_EQ(&t.GetTable("Cars"), t.Cars.get());
  // Index 1 is the third row stored, the one with UnlockNeed 500; the row at position 1 has 0.
  const auto* car = dynamic_cast<const TableCars*>(&t.GetTableValue("Cars", "index", 1));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->UnlockNeed, 500);
}

// Finds go through the key maps in the document and do not compare the key with the row's own Id.
// Whoever writes the document must keep the two in step.
TEST(TableIndexes, LookupsTrustTheIndexNotTheRows) {
  json doc = fixtureDocument();
  // The index says id 3 is row 0 (whose Id is 1) and has no entry for 1.
  doc["AAKey"]["IntKeys"]["id"] = {{"3", 0}, {"2", 1}};
  const auto tables = build(doc);
  // Key 3 leads to position 0, so the US row comes back although its Id is 1.
  EXPECT_EQ(tables->FindTableAAKeyById(3).Name, "US");
  EXPECT_EQ(reasonOf([&] { (void)tables->FindTableAAKeyById(1); }), Reason::KeyNotFound);
}

TEST(TableIndexes, AnIndexPastTheRowsIsLoggedAndThrowsOnlyWhenUsed) {
  // The warnings are logged while the set is built, so the capture has to exist before build is
  // called.
  engine::log::Capture capture(engine::log::Level::Warn);
  json doc = fixtureDocument();
  // The table has two rows, so 9 is past the end. The entry is kept and the load goes on.
  doc["AAKey"]["StringKeys"]["name"]["FR"] = 9;
  const auto tables = build(doc);
  EXPECT_TRUE(capture.contains("table AAKey: StringKeys \"name\" key \"FR\" names row 9 of 2", "tables"));
  // Has asks only whether the index holds the key, so true is no promise that the find will
  // succeed.
  EXPECT_TRUE(tables->AAKey->Has("name", "FR"));
  // The reason differs from KeyNotFound, which lets a caller tell a broken index from an absent
  // key.
  EXPECT_EQ(reasonOf([&] { (void)tables->FindTableAAKeyByName("FR"); }), Reason::BadRowIndex);
  EXPECT_EQ(tables->FindTableAAKeyByName("MX").Id, 2);
}

TEST(TableIndexes, EntriesOfTheWrongShapeAreLoggedAndSkipped) {
  struct Case {
    const char* name;
    const char* column;
    json keys;
    const char* logged;
  };
  // A key must be a decimal int from end to end, so "1 " is refused and not read as 1. 4294967296
  // is 2^32 and would become 0 if cut to 32 bits. A row must be a whole number of at least 0, so
  // "0" as text and 0.5 are not converted.
  const Case cases[] = {
      {"key not a number", "id", {{"x1", 0}}, "key \"x1\" is not a decimal int"},
      {"key with trailing text", "id", {{"1 ", 0}}, "key \"1 \" is not a decimal int"},
      {"key out of int range", "id", {{"4294967296", 0}}, "key \"4294967296\" is not a decimal int"},
      {"negative row", "id", {{"1", -1}}, "has row -1, not a row number"},
      {"row as text", "id", {{"1", "0"}}, "has row \"0\", not a row number"},
      {"row with a fraction", "id", {{"1", 0.5}}, "has row 0.5, not a row number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps a message logged by an earlier one from satisfying the
    // check.
    engine::log::Capture capture(engine::log::Level::Warn);
    json doc = fixtureDocument();
    // This replaces the whole id column, so no good entry for id 1 is left that could hide a bad
    // one being accepted.
    doc["AAKey"]["IntKeys"][c.column] = c.keys;
    const auto tables = build(doc);
    EXPECT_TRUE(capture.contains(c.logged, "tables"));
    EXPECT_FALSE(tables->AAKey->Has("id", 1));
    EXPECT_EQ(tables->FindTableAAKeyByName("US").Id, 1) << "the other index still works";
  }
}

// The two members are wrong at different depths: IntKeys is itself an array, while StringKeys is
// an object whose "name" column is text. Each costs only its own lookups, and the rows still load.
TEST(TableIndexes, IndexMembersThatAreNotObjectsLeaveTheTableWithoutThoseLookups) {
  engine::log::Capture capture(engine::log::Level::Warn);
  json doc = fixtureDocument();
  doc["AAKey"]["IntKeys"] = json::array({1, 2});
  doc["AAKey"]["StringKeys"]["name"] = "US";
  const auto tables = build(doc);
  EXPECT_TRUE(capture.contains("table AAKey: IntKeys is not an object", "tables"));
  EXPECT_TRUE(capture.contains("table AAKey: StringKeys column \"name\" is not an object", "tables"));
  EXPECT_FALSE(tables->AAKey->Has("id", 1));
  EXPECT_FALSE(tables->AAKey->Has("name", "US"));
  EXPECT_EQ(tables->AAKey->Data.size(), 2u);
}

TEST(TableDocument, MemberNamesMatchWithoutRegardToCase) {
  json doc = fixtureDocument();
  json aakey = doc["AAKey"];
  // The usual spelling has to go first, or the document would hold two members that match the same
  // table.
  doc.erase("AAKey");
  doc["aakey"] = {{"data", json::array({{{"id", 4}, {"NAME", "JP"}, {"urlpath", "p"}, {"deforder", "JP_default"}}})},
                  {"intkeys", {{"id", {{"4", 0}}}}},
                  {"STRINGKEYS", {{"name", {{"JP", 0}}}}}};
  const auto tables = build(doc);
  ASSERT_NE(tables->AAKey, nullptr);
  // The key columns are still asked for as "id" and "name"; only the spelling of the members
  // around them and of the row fields has changed.
  EXPECT_EQ(tables->FindTableAAKeyById(4).UrlPath, "p");
  EXPECT_EQ(tables->FindTableAAKeyByName("JP").DefOrder, "JP_default");
  EXPECT_TRUE(tables->HasTable("AAKey")) << "entered under its own name";
}

// The newest set built or initialised is current. The test goes from first to second and back to
// first, then destroys second, which is no longer current and must leave the pointer alone.
// Destroying first leaves nullptr and not a pointer to a dead set.
TEST(TableDocument, InitializeMakesTheSetCurrentAndItsDeathClearsIt) {
  auto first = build(fixtureDocument());
  EXPECT_EQ(AllTables::Current(), first.get());
  auto second = build(fixtureDocument());
  EXPECT_EQ(AllTables::Current(), second.get());
  first->Initialize();
  EXPECT_EQ(AllTables::Current(), first.get());
  second.reset();
  EXPECT_EQ(AllTables::Current(), first.get()) << "only the current set clears it";
  first.reset();
  EXPECT_EQ(AllTables::Current(), nullptr);
}

TEST(TableDocument, InitializeReplacesEntriesOfTheSameName) {
  auto tables = build(fixtureDocument());
  // A wrong entry is planted under an existing name, so the next check passes only if Initialize
  // overwrites it.
  tables->Database["AAKey"] = tables->Cars.get();
  tables->Initialize();
  EXPECT_EQ(tables->Database.at("AAKey"), tables->AAKey.get());
  // The count stays at 20 because the entry was replaced, not added beside the old one.
  EXPECT_EQ(tables->Database.size(), 20u);
}

}  // namespace
}  // namespace tables_test
