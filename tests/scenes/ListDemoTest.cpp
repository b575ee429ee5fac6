// The list demo: 200 localised rows on a recycling list, switched between Chinese and English
// by its button, and cells that follow the scroll with the right labels.
#include "GameFixture.h"

#include "core/LanguageManager.h"
#include "core/ui/UIList.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "scenes/ListDemo.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::ui::rectOf;

class ListDemoTest : public scenes_testing::GameFixture {
 protected:
  void SetUp() override {
    world().loadScene("ListDemo");
    ASSERT_TRUE(runUntilScene("ListDemo", 2.0));
    frame();
    list = world().findFirst<UIList>();
    scroll = world().findFirst<engine::ui::ScrollRect>();
    button = world().findFirst<engine::ui::Button>();
    // A fatal failure in SetUp() keeps the test body from running, so the tests use these pointers
    // without checking them.
    ASSERT_TRUE(list && scroll && button);
    ASSERT_EQ(button->object().name(), scenes::kListDemoLanguageButton);
  }

  struct Row {
    int index;
    std::string number;
    std::string label;
  };

  // What every shown cell says, in slot order; checks each cell sits where its index belongs.
  std::vector<Row> shownRows() {
    std::vector<Row> rows;
    // Slots are visited in the list's own order, which need not be row order once cells have been
    // recycled; callers that compare rows sort or search by index.
    for (const UIListElement& slot : list->GetRendererElements()) {
      auto* cell = dynamic_cast<scenes::ListDemoRow*>(slot.Com.get());
      if (!cell) {
        ADD_FAILURE() << "slot " << slot.Index << " holds no row cell";
        continue;
      }
      EXPECT_TRUE(cell->object().activeSelf()) << "row " << slot.Index;
      // A recycled cell must have moved as well as changed its text, so its position is compared
      // with the one the list computes for that index, within 0.01 units.
      const glm::vec2 centre(cell->transform().localPosition());
      const glm::vec2 expected = list->GetItemPosition(slot.Index);
      EXPECT_NEAR(centre.x, expected.x, 1e-2f) << "row " << slot.Index;
      EXPECT_NEAR(centre.y, expected.y, 1e-2f) << "row " << slot.Index;
      rows.push_back({slot.Index, cell->number->text(), cell->label->m_Content->text()});
    }
    return rows;
  }

  // Fails the test as well as returning an empty text when the row has no cell, so a call also
  // proves that the row is in view.
  std::string labelOf(int index) {
    for (const Row& row : shownRows()) {
      if (row.index == index) return row.label;
    }
    ADD_FAILURE() << "row " << index << " not shown";
    return {};
  }

  static std::string keyOf(int index) {
    const auto keys = scenes::listDemoKeys();
    // The keys repeat down the list: if there were 10 of them, row 23 would show key 3.
    return std::string(keys[static_cast<size_t>(index) % keys.size()]);
  }

  // The shown rows are the window around the scroll position, each with its number and the
  // current language's text of its key.
  void expectRowsFollowTheScroll() {
    const std::vector<Row> rows = shownRows();
    std::vector<int> indexes;
    for (const Row& row : rows) indexes.push_back(row.index);
    std::sort(indexes.begin(), indexes.end());
    std::vector<int> window;
    // The window starts EXPAND_SIZE rows before the current one and is cut off at both ends of the
    // list. With an EXPAND_SIZE of 2 and 12 elements, say, CurIndex 0 gives first = -2 and the
    // rows 0 to 9, while CurIndex 195 of 200 rows gives 193 to 199.
    const int first = list->CurIndex() - UIList::EXPAND_SIZE;
    for (int i = std::max(0, first); i < std::min(scenes::kListDemoRowCount, first + list->ElementsNum()); ++i) {
      window.push_back(i);
    }
    EXPECT_EQ(indexes, window) << "at CurIndex " << list->CurIndex();
    for (const Row& row : rows) {
      // Numbers count from 1 and are padded to three digits: index 0 shows 001, index 199 shows
      // 200.
      EXPECT_EQ(row.number, fmt::format("{:03}", row.index + 1));
      EXPECT_EQ(row.label, language().GetValueToKey(keyOf(row.index))) << "row " << row.index;
    }
  }

  // Frames (with the scripted input) until the content has come to rest, then one more for the
  // list to see where it stopped.
  void settle() {
    float last = -1.0f;
    for (int i = 0; i < 600; ++i) {
      step();
      const float y = contentY();
      // All three conditions are needed: a resting finger leaves the content still while input is
      // queued, and content that has not moved in one frame may still have speed. The loop stops
      // after 600 frames, ten seconds, at the latest.
      if (script.empty() && y == last && scroll->velocity() == glm::vec2(0.0f)) break;
      last = y;
    }
    step();
  }
  void step() {
    // The input goes in before the frame runs, so that this frame already handles it.
    app->injectEvents(script.next());
    frame();
  }
  void tapButton() {
    // The centre is worked out from the current rectangle at each tap: a face from (400, 100) of
    // size (280, 80) is tapped at (540, 140).
    const engine::render::Rect face = rectOf(button->object()).screenRect();
    script.tap(face.min() + face.size() * 0.5f);
    settle();
  }
  // The list's own object is the content that scrolls, so its anchored position tells how far the
  // list has moved.
  float contentY() const { return rectOf(list->object()).anchoredPosition().y; }
  std::string buttonText(const char* child) const {
    return button->object().findChild(child)->getComponent<engine::ui::Text>()->text();
  }
  static LanguageManager& language() { return *LanguageManager::Instance(); }

  UIList* list = nullptr;
  engine::ui::ScrollRect* scroll = nullptr;
  engine::ui::Button* button = nullptr;
  engine::input::ScriptedInput script{{540, 960}};
};

TEST_F(ListDemoTest, EveryRowKeyHasDifferentChineseAndEnglishTexts) {
  for (const std::string_view key : scenes::listDemoKeys()) {
    language().LanguageType(EnumLanguageType::Chinese);
    const auto chinese = language().GetValue(key);
    language().LanguageType(EnumLanguageType::English);
    const auto english = language().GetValue(key);
    // Both lookups can come back empty, so this must hold before they are dereferenced below.
    ASSERT_TRUE(chinese && english) << key << " is not a row of the language table";
    EXPECT_NE(*chinese, *english) << key;
  }
}

TEST_F(ListDemoTest, TheLanguageButtonSwitchesEveryShownRowAndBack) {
  // Starts from a set language whatever the default is, so that the first tap has to lead to
  // Chinese.
  language().LanguageType(EnumLanguageType::English);
  EXPECT_EQ(list->ItemNum(), scenes::kListDemoRowCount);
  ASSERT_FALSE(shownRows().empty());
  expectRowsFollowTheScroll();
  EXPECT_EQ(labelOf(0), "Songs");
  EXPECT_EQ(buttonText("Value"), "English");

  struct Case {
    EnumLanguageType after;
    const char* firstRow;
    const char* caption;
    const char* value;
  };
  const Case cases[] = {{EnumLanguageType::Chinese, "歌曲", "语言", "中文"},
                        {EnumLanguageType::English, "Songs", "Language", "English"}};
  // Each case starts from the language the one before it left, so their order matters: the first
  // tap leaves English and the second returns to it.
  for (const Case& c : cases) {
    tapButton();
    EXPECT_EQ(language().LanguageType(), c.after);
    expectRowsFollowTheScroll();
    EXPECT_EQ(labelOf(0), c.firstRow);
    EXPECT_EQ(buttonText("Caption"), c.caption);
    EXPECT_EQ(buttonText("Value"), c.value);
  }
}

TEST_F(ListDemoTest, ScrollingRebindsTheCellsToTheRowsInView) {
  language().LanguageType(EnumLanguageType::Chinese);
  // Counted before any scrolling, for the comparison at the end that shows no cell was added on
  // the way.
  const size_t cells = list->object().childCount();

  // A finger drags the list up by half the screen.
  const engine::render::Rect view = scroll->viewport()->screenRect();
  // Starts at a quarter of the view's height, which leaves the larger part of the view for the
  // upward drag.
  const glm::vec2 from = view.min() + view.size() * glm::vec2(0.5f, 0.25f);
  script.drag(from, from + glm::vec2(0, 480), 8);
  settle();
  EXPECT_GT(list->CurIndex(), 5);
  expectRowsFollowTheScroll();

  // Jumps deep into the list, to its end (the content springs back into range) and home.
  for (const int target : {150, 199, 0}) {
    list->JumpToIndex(target);
    settle();
    expectRowsFollowTheScroll();
    // The expected text comes from the language table, so this checks both that the target row is
    // shown after the jump and that its cell was bound to the right key.
    EXPECT_EQ(labelOf(target), language().GetValueToKey(keyOf(target)));
  }
  EXPECT_EQ(labelOf(0), "歌曲");
  EXPECT_EQ(list->object().childCount(), cells) << "the cells are reused, not added";
}

}  // namespace
