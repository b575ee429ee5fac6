// Links from a row to a row of another table by that row's name, through the current set.
#include "TableTestSupport.h"

#include "core/AllTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace tables_test {
namespace {

using namespace Corvane::Excel2Json::Export;
using Reason = TableException::Reason;

// The first call passes a blank key, which links to nothing once a set is built. That it throws
// here shows that the current set is demanded before the key is looked at.
TEST(TableLinksUnbuilt, EveryFormThrowsWhenNoSetIsCurrent) {
  // A set left current by another test would make these calls resolve instead of throw, so the
  // test stops at once in that case.
  ASSERT_EQ(AllTables::Current(), nullptr);
  const std::vector<std::string> names = {"value1"};
  const std::vector<int> ids = {1};
  const std::function<void()> calls[] = {
      [] { (void)AllTables::GetLink("language", "name", "  "); },
      [] { (void)AllTables::GetLink("language", "id", 70); },
      [&] { (void)AllTables::GetLink("valueExample", "name", names); },
      [&] { (void)AllTables::GetLink<TableValueExample>("valueExample", "id", ids); },
  };
  for (const auto& call : calls) {
    EXPECT_EQ(reasonOf(call), Reason::NotBuilt);
    EXPECT_EQ(messageOf(call), "未构建AllTable实例");
  }
}

// Each test gets its own set. GetLink is static and is handed no set, so it works here because
// Build also makes the new set current; the tests must not build a second one while they use it.
class TableLinks : public testing::Test {
 protected:
  std::unique_ptr<AllTables> tables = AllTables::Build(fixtureDocument().dump());
};

TEST_F(TableLinks, LinkColumnsResolveToTheNamedRowsOfTheirTables) {
  const TableLinkExample& link = tables->FindTableLinkExampleByName("link1");
  ASSERT_NE(link.__ValueExample(), nullptr);
  // Comparing addresses shows that the link yields the row held by the table, not an equal copy.
  EXPECT_EQ(link.__ValueExample(), &tables->FindTableValueExampleByName("value1"));
  EXPECT_EQ(link.__ArrayExample()->IntArray, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(link.__EnumExample()->__Enum(), EnumEnumExample::Weapon);
  // Row 2 holds " " in ArrayExample, so that link is nullptr while its other links still resolve.
  const TableLinkExample& second = tables->FindTableLinkExampleById(2);
  EXPECT_EQ(second.__ArrayExample(), nullptr) << "a blank link is no row";
  EXPECT_EQ(second.__EnumExample()->__Enum(), EnumEnumExample::Belt);
}

TEST_F(TableLinks, BlankStringKeysLinkToNothingWithoutTouchingTheTable) {
  for (const char* key : {"", " ", "  ", "\t", " \n\r "}) {
    EXPECT_EQ(AllTables::GetLink("language", "name", key), nullptr) << '"' << key << '"';
    // An unknown table gives nullptr too, which shows that a blank key returns before the table
    // name is looked up. With the key "x" the same name throws.
    EXPECT_EQ(AllTables::GetLink("NoSuchTable", "name", key), nullptr) << '"' << key << '"';
  }
  EXPECT_EQ(reasonOf([] { (void)AllTables::GetLink("NoSuchTable", "name", "x"); }), Reason::KeyNotFound);
  EXPECT_EQ(reasonOf([] { (void)AllTables::GetLink("language", "name", " OpenOne"); }), Reason::KeyNotFound)
      << "only all-blank keys are blank";
}

TEST_F(TableLinks, IntKeysHaveNoBlankForm) {
  // 0 is a real id in this table, so it must find its row and not be taken for an unset link.
  const ITableValue* chinese = AllTables::GetLink("languageType", "id", 0);
  ASSERT_NE(chinese, nullptr);
  EXPECT_EQ(dynamic_cast<const TableLanguageType*>(chinese)->__Enum(), EnumLanguageType::Chinese);
  EXPECT_EQ(reasonOf([] { (void)AllTables::GetLink("languageType", "id", 5); }), Reason::KeyNotFound);
}

TEST_F(TableLinks, ArrayFormsKeepOneEntryPerKey) {
  // Blank names sit between real ones to show that results keep the positions of their keys: row
  // 2, nullptr, row 1, nullptr.
  const std::vector<std::string> names = {"value2", "", "value1", "   "};
  const auto rows = AllTables::GetLink("valueExample", "name", names);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], &tables->FindTableValueExampleById(2));
  EXPECT_EQ(rows[1], nullptr);
  EXPECT_EQ(rows[2], &tables->FindTableValueExampleById(1));
  EXPECT_EQ(rows[3], nullptr);

  // A repeated id is looked up again and not merged, so entries 0 and 2 are the same row.
  const std::vector<int> ids = {71, 70, 71};
  const auto texts = AllTables::GetLink<TableLanguage>("language", "id", ids);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->Name, "TryAgin");
  EXPECT_EQ(texts[1]->Name, "OpenOne");
  EXPECT_EQ(texts[0], texts[2]);

  const auto typed = AllTables::GetLink<TableValueExample>("valueExample", "name", names);
  EXPECT_EQ(typed[0]->IntValue, -3);
  EXPECT_EQ(typed[1], nullptr) << "a blank key stays nullptr in the typed form";
  // No keys give an empty result and no exception.
  EXPECT_TRUE(AllTables::GetLink("valueExample", "name", std::vector<std::string>{}).empty());
}

TEST_F(TableLinks, TypedFormsRefuseRowsOfAnotherClassAndMissingKeys) {
  const std::vector<std::string> names = {"value1"};
  const std::vector<std::string> withMissing = {"value1", "value9"};
  const std::vector<int> ids = {1};
  // The localClip row has the same columns as a localCover row, so the second case shows that the
  // class decides, not the fields. In the third, "value1" exists but "value9" fails the whole
  // call; a missing name is not turned into nullptr as a blank one is.
  const std::pair<std::function<void()>, Reason> cases[] = {
      {[&] { (void)AllTables::GetLink<TableArrayExample>("valueExample", "name", names); }, Reason::WrongRowType},
      {[&] { (void)AllTables::GetLink<TableLocalCover>("localClip", "id", ids); }, Reason::WrongRowType},
      {[&] { (void)AllTables::GetLink<TableValueExample>("valueExample", "name", withMissing); }, Reason::KeyNotFound},
  };
  for (const auto& [call, reason] : cases) EXPECT_EQ(reasonOf(call), reason) << messageOf(call);
}

}  // namespace
}  // namespace tables_test
