// The result screen's list of song rows: out one after another when the screen closes, and
// back in under the content, stacked from the top, when asked.
#include "core/EventCenter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "frontend/LittleItem.h"
#include "frontend/ResultContentAnim.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three rows start under a parent of their own, outside the content, with the middle one inactive.
// The tests send them out with the CloseResult event and call them back with OnBtnClick(true),
// then read parents and positions at moments worked out from animTime and delayTime. Keeping the
// rows elsewhere at first makes the move under the content visible.
constexpr float kRowWidth = 800;

class ResultContentAnimTest : public gameplay_testing::RunFixture {
 protected:
  ResultContentAnimTest() {
    engine::SceneObject& canvas = engine::ui::createCanvas(world(), "Canvas");
    engine::SceneObject& frameObject = engine::ui::createElement(world(), "Frame", canvas);
    engine::ui::rectOf(frameObject).setSizeDelta({900, 400});
    content = &engine::ui::createElement(world(), "Content", frameObject);
    engine::SceneObject& elsewhere = engine::ui::createElement(world(), "Elsewhere", canvas);
    list = &canvas.addComponent<ResultContentAnim>();
    list->content = content;
    list->contentRectTransform = &engine::ui::rectOf(*content);
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& row = engine::ui::createElement(world(), "Row" + std::to_string(i), elsewhere);
      engine::ui::rectOf(row).setSizeDelta({kRowWidth, 70});
      // The rows start at heights 300, 200 and 100, none of which is a place in the stack, so the
      // later heights can only come from the stacking.
      engine::ui::rectOf(row).setAnchoredPosition({0, 300.0f - 100 * static_cast<float>(i)});
      rows.push_back(&row.addComponent<LittleItem>());
    }
    // With the middle row out, row 2 has to close the gap and become the second in line.
    rows[1]->object().setActive(false);  // a row not in use
    for (LittleItem* row : rows) list->littleItemList.emplace_back(row);
    frame();
  }
  static float x(const LittleItem* row) { return engine::ui::rectOf(row->object()).anchoredPosition().x; }
  static float y(const LittleItem* row) { return engine::ui::rectOf(row->object()).anchoredPosition().y; }

  engine::SceneObject* content = nullptr;
  ResultContentAnim* list = nullptr;
  std::vector<LittleItem*> rows;
};

TEST_F(ResultContentAnimTest, ActiveRowsSlideOutOneAfterAnotherWhenTheScreenCloses) {
  const float out = music->Littlex() - 2 * kRowWidth;
  EventCenter::Dispatch(EventEnum::CloseResult);
  // The first row has just arrived, while the second, which started delayTime later, still has
  // most of that delay to go.
  runFor(list->animTime + 0.02);
  EXPECT_FLOAT_EQ(x(rows[0]), out);
  EXPECT_GT(x(rows[2]), out) << "the second active row starts a step later";
  runFor(list->delayTime);
  EXPECT_FLOAT_EQ(x(rows[2]), out);
  EXPECT_FLOAT_EQ(x(rows[1]), 0) << "an inactive row stays";
}

TEST_F(ResultContentAnimTest, ComingBackStacksTheActiveRowsUnderTheContentFromTheTop) {
  EventCenter::Dispatch(EventEnum::CloseResult);
  frame(3);
  list->OnBtnClick(false);
  // Still sharing a parent with the inactive row means row 0 was not moved under the content.
  EXPECT_EQ(rows[0]->object().parent(), rows[1]->object().parent()) << "false does nothing";
  list->OnBtnClick(true);
  EXPECT_EQ(rows[0]->object().parent(), content);
  EXPECT_EQ(rows[2]->object().parent(), content);
  EXPECT_NE(rows[1]->object().parent(), content);
  EXPECT_EQ(rows[2]->object().siblingIndex(), 1);
  // Rows are 70 high and placed by their middle: -35 for the first, then -35 - 70 = -105 for the
  // second.
  EXPECT_FLOAT_EQ(y(rows[0]), -35);
  EXPECT_FLOAT_EQ(y(rows[2]), -105);
  // The height is two active rows and half a row more, 175. The inactive row adds nothing.
  EXPECT_EQ(engine::ui::rectOf(*content).sizeDelta(), glm::vec2(900, 2 * 70 + 35));
  runFor(list->animTime + list->delayTime + 0.05);
  EXPECT_FLOAT_EQ(x(rows[0]), -1);
  EXPECT_FLOAT_EQ(x(rows[2]), -1);
}

}  // namespace
