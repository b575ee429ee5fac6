// The localised label: what it shows, when it refreshes, and that a destroyed one is let go.
#include "core/SetTextStr.h"

#include "core/LanguageManager.h"
#include "core/TableHelper.h"
#include "core/tables/TableTestSupport.h"
#include "support/CoreFixture.h"

#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Corvane::TableTool::TableHelper;
using tables_test::json;

// The constructor swaps the fixture document's language table for three known rows and loads the
// tables before a label exists. The destructor calls quit() before resetting the tables, so the
// game ends while its texts are still there.
class SetTextStrTest : public core_testing::CoreFixture {
 protected:
  SetTextStrTest() {
    json doc = tables_test::fixtureDocument();
    doc["language"] = tables_test::table(json::array(
        {{{"Id", 1}, {"Name", "Play"}, {"Chinese", {{"StringValue", "开始"}}}, {"English", {{"StringValue", "Play"}}}},
         {{"Id", 2}, {"Name", "Shop"}, {"Chinese", {{"StringValue", "商店"}}}, {"English", {{"StringValue", "Shop"}}}},
         {{"Id", 3}, {"Name", "TryAgin"}, {"Chinese", {{"StringValue", "再试一次"}}}, {"English", {{"StringValue", "Try again"}}}}}));
    TableHelper::CreateAllTable(doc.dump(), false);
  }
  ~SetTextStrTest() override {
    quit();
    TableHelper::Reset();
  }

  // A label object with a UI text, a text mesh, or both, and its key set as the scene would.
  SetTextStr& label(const char* key, bool uiText = true, bool mesh = false) {
    engine::SceneObject& object = world().createObject(key);
    // While the scope is open, added components do not start yet. The label therefore starts when
    // this method returns, with its key already set and its text components in place.
    engine::World::BuildScope build(world());
    if (uiText) object.addComponent<engine::ui::Text>();
    if (mesh) object.addComponent<engine::TextMesh>();
    auto& label = object.addComponent<SetTextStr>();
    label.Key = key;
    return label;
  }

  // A label without a UI text gives "(none)", so a comparison fails with a readable message
  // instead of following an empty reference.
  static std::string shown(const SetTextStr& label) { return label.m_Content ? label.m_Content->text() : "(none)"; }

  LanguageManager& language() { return *LanguageManager::Instance(); }
};

TEST_F(SetTextStrTest, ShowsItsKeysTextOnEveryTextItHas) {
  language().LanguageType(EnumLanguageType::Chinese);
  SetTextStr& both = label("Play", true, true);
  SetTextStr& meshOnly = label("Shop", false, true);
  SetTextStr& missing = label("NotInTheTable");

  EXPECT_EQ(both.GetKey(), "Play");
  EXPECT_EQ(both.m_Content->text(), "开始");
  EXPECT_EQ(both.m_Content_3D->text(), "开始");
  EXPECT_FALSE(meshOnly.m_Content);
  EXPECT_EQ(meshOnly.m_Content_3D->text(), "商店");
  // A key that the table lacks is shown as it stands, so a missing translation stays visible on
  // screen.
  EXPECT_EQ(shown(missing), "NotInTheTable");
  EXPECT_FALSE(missing.m_Content_3D);

  // SettingKey has to refresh both texts at once; no frame runs before the checks.
  both.SettingKey("TryAgin");
  EXPECT_EQ(both.GetKey(), "TryAgin");
  EXPECT_EQ(both.m_Content->text(), "再试一次");
  EXPECT_EQ(both.m_Content_3D->text(), "再试一次");
}

TEST_F(SetTextStrTest, AnAssignedTextIsKeptOverItsOwn) {
  engine::SceneObject& elsewhere = world().createObject("caption");
  auto& assigned = elsewhere.addComponent<engine::ui::Text>();
  engine::SceneObject& object = world().createObject("label");
  {
    engine::World::BuildScope build(world());
    auto& own = object.addComponent<engine::ui::Text>();
    own.setText("untouched");
    auto& label = object.addComponent<SetTextStr>();
    label.Key = "Shop";
    // Set inside the build scope, so the label finds this slot filled when it starts and does not
    // look for the text on its own object.
    label.m_Content = &assigned;
  }
  EXPECT_EQ(assigned.text(), "Shop");
  EXPECT_EQ(object.getComponent<engine::ui::Text>()->text(), "untouched");
}

TEST_F(SetTextStrTest, ALanguageChangeRefreshesEveryLiveLabelAndLaterOnesStartInIt) {
  SetTextStr& play = label("Play");
  SetTextStr& shop = label("Shop");
  EXPECT_EQ(shown(play), "Play");
  // Each live label registers one callback, so two labels make exactly two.
  EXPECT_EQ(language().CallBackCount(), 2u);

  language().LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(shown(play), "开始");
  EXPECT_EQ(shown(shop), "商店");
  SetTextStr& later = label("TryAgin");
  EXPECT_EQ(shown(later), "再试一次");

  language().LanguageType(EnumLanguageType::English);
  EXPECT_EQ(shown(play), "Play");
  EXPECT_EQ(shown(later), "Try again");
}

TEST_F(SetTextStrTest, ADestroyedLabelUnregistersAndIsNeverTouched) {
  SetTextStr& keep = label("Play");
  // Each round creates a label, destroys it and runs a frame to complete the removal. A callback
  // left behind would raise the count from 1, up to 51 after 50 rounds.
  for (int round = 0; round < 50; ++round) {
    label("Shop").object().destroy();
    frame();
  }
  EXPECT_EQ(language().CallBackCount(), 1u);

  // Destroyed during a frame: its refresh must not run on the way out either.
  SetTextStr& going = label("Shop");
  // destroy() takes effect over the next frame, so the object can still be read here. Its text
  // must stay "Shop" although the language changes to Chinese in between.
  going.object().destroy();
  language().LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(shown(going), "Shop") << "a label being destroyed is not refreshed";
  frame();
  language().LanguageType(EnumLanguageType::English);
  EXPECT_EQ(shown(keep), "Play");
  EXPECT_EQ(language().CallBackCount(), 1u);
}

}  // namespace
