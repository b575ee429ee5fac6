// The recycling list: slot counts, content sizes, cell centres, refresh windows and the fill
// calls they make, jumps and the current index, reversed orders, zero items and unbinding.
#include "UIListFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace core_testing {
namespace {

using Axis = engine::ui::Axis;

// One row of the slot count table: the layout inputs and the cell count they must give. `slots`
// counts cells, not lines, so it is a multiple of `constraint`.
struct SlotCountCase {
  const char* name;
  Axis axis;
  int constraint;
  glm::vec2 view;
  glm::vec2 cell;
  glm::vec2 spacing;
  Padding padding;
  int slots;
};

// Adds nothing to the fixture. Each test sets its own layout and then binds, and what it does not
// set stays at the list's defaults.
class UIListLayoutTest : public UIListFixture {};

TEST_F(UIListLayoutTest, SlotCountIsTheViewportsLinesPlusFour) {
  // Slots are (lines that cover the view + 4) × constraint. The first row has 1000 / 200 = 5
  // lines, so 9 slots; the second needs 9 lines of 110 for a height of 950, so 13 × 3 = 39. The
  // last fits 4 lines exactly and must not count a fifth: 4 + 4 = 8.
  const SlotCountCase cases[] = {
      {"vertical, one per row", Axis::Vertical, 1, {600, 1000}, {600, 200}, {0, 0}, {}, 9},
      {"vertical, three per row, top padding", Axis::Vertical, 3, {330, 950}, {100, 100}, {10, 10}, {0, 0, 20, 0}, 39},
      {"horizontal, two per column, left padding", Axis::Horizontal, 2, {1000, 400}, {250, 200}, {10, 0}, {15, 0, 0, 0},
       16},
      {"horizontal, exact fit", Axis::Horizontal, 1, {1000, 200}, {250, 200}, {0, 0}, {}, 8},
  };
  for (const SlotCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    list.StartAxis = c.axis;
    list.ConstraintCount = c.constraint;
    list.CellSize = c.cell;
    list.Spacing = c.spacing;
    list.Padding = c.padding;
    setViewport(c.view);
    EXPECT_EQ(list.CalculateElementsInstanceNum(), c.slots);
  }
  // Binding makes exactly that many cells.
  bindRows(100);
  // The list still has the last case's layout, so 8 is expected although 100 items are bound: the
  // number of cells follows the viewport, not the item count.
  EXPECT_EQ(list.ElementsNum(), 8);
  EXPECT_EQ(content.childCount(), 8u);
}

// CellSize and Spacing are left at their defaults, and the numbers below rest on cells of 100 ×
// 100 without gaps. Seven items in threes need 3 rows, hence 300 × 300.
TEST_F(UIListLayoutTest, SevenItemsInRowsOfThree) {
  list.StartAxis = Axis::Vertical;
  list.ConstraintCount = 3;
  setViewport({300, 250});
  bindRows(7);
  EXPECT_EQ(list.ContentSize(), glm::vec2(300, 300));
  EXPECT_EQ(contentSize(), glm::vec2(300, 300));
  // Item 4 is row 1, column 1, so its centre is one and a half cells right and down. Item 6 starts
  // row 2. Y is negative because the pivot is the content's top-left corner.
  EXPECT_EQ(centreOf(4), glm::vec2(150, -150));
  EXPECT_EQ(centreOf(6), glm::vec2(50, -250));

  // A short list still fills the viewport's height.
  setViewport({300, 1000});
  // The viewport is now taller than the three rows, so the height comes from the view, 1000, while
  // the width still comes from the cells.
  bindRows(7);
  EXPECT_EQ(list.ContentSize(), glm::vec2(300, 1000));
}

TEST_F(UIListLayoutTest, ContentSizeCountsPaddingAndSpacingBetweenCells) {
  // The padding order is left, right, top, bottom; four different values make a swapped side show
  // up in the sums below.
  list.Padding = {5, 7, 11, 13};
  list.Spacing = {2, 3};
  list.CellSize = {100, 50};
  setViewport({100, 100});
  list.StartAxis = Axis::Vertical;
  list.ConstraintCount = 2;
  // 5 items: 3 rows. Width 5 + 7 + 2 × 100 + 2; height 11 + 13 + 3 × 50 + 2 × 3.
  EXPECT_EQ(list.CalculateContentSize(5), glm::vec2(214, 180));
  // One row needs 11 + 13 + 50 = 74, less than the view's 100, so the view's height is used. The
  // width still counts both columns although only one is filled.
  EXPECT_EQ(list.CalculateContentSize(1), glm::vec2(214, 100));  // one row: no gap, at least the view
  // Zero items give a zero size: neither the padding nor the viewport minimum applies.
  EXPECT_EQ(list.CalculateContentSize(0), glm::vec2(0, 0));
  list.StartAxis = Axis::Horizontal;
  // 5 items: 3 columns. Width 5 + 7 + 3 × 100 + 2 × 2; height 11 + 13 + 2 × 50 + 3.
  EXPECT_EQ(list.CalculateContentSize(5), glm::vec2(316, 127));
}

// One row of the cell centre table. A case sets only the sort order of its own axis and leaves the
// other value-initialised.
struct CentreCase {
  const char* name;
  Axis axis;
  HorizontalSortSequence horizontal;
  VerticalSortSequence vertical;
  int index;
  glm::vec2 centre;
};

TEST_F(UIListLayoutTest, CellCentresInEveryOrder) {
  // Two per line, 20 items (10 lines); cells 100 × 50, spacing (10, 4), padding L3 R5 T7 B9.
  // Vertical content height 7 + 9 + 10 × 50 + 9 × 4 = 552; horizontal width 3 + 5 + 1000 + 90 = 1098.
  const CentreCase cases[] = {
      {"top to bottom", Axis::Vertical, {}, VerticalSortSequence::TopToBottom, 5, {3 + 10 + 150, -(7 + 2 * 4 + 125)}},
      {"bottom to top", Axis::Vertical, {}, VerticalSortSequence::BottomToTop, 5, {3 + 10 + 150, 9 + 2 * 4 + 125 - 552}},
      {"left to right", Axis::Horizontal, HorizontalSortSequence::LeftToRight, {}, 5, {3 + 2 * 10 + 250, -(7 + 4 + 75)}},
      {"right to left", Axis::Horizontal, HorizontalSortSequence::RightToLeft, {}, 5,
       {1098 - 5 - 2 * 10 - 250, -(7 + 4 + 75)}},
  };
  for (const CentreCase& c : cases) {
    SCOPED_TRACE(c.name);
    list.StartAxis = c.axis;
    list.HorizontalSortSequence = c.horizontal;
    list.VerticalSortSequence = c.vertical;
    list.ConstraintCount = 2;
    list.CellSize = {100, 50};
    list.Spacing = {10, 4};
    list.Padding = {3, 5, 7, 9};
    setViewport({200, 300});
    // Binding again in each case makes the list place its cells by the new order and sizes before
    // they are measured.
    bindRows(20);
    // The computed position and the position of the real cell are checked separately, so a cell
    // placed by another formula would fail the second line.
    EXPECT_EQ(list.GetItemPosition(c.index), c.centre);
    EXPECT_EQ(centreOf(c.index), c.centre);
  }
}

// --- a vertical list scrolled by hand ----------------------------------------------------------

class VerticalListTest : public UIListFixture {
 protected:
  // The layout and the viewport are set before binding, because binding counts the slots and fills
  // the first window from them. Five lines are visible, so there are 9 slots over 20 items.
  VerticalListTest() {
    list.StartAxis = Axis::Vertical;
    list.CellSize = {600, 200};
    setViewport({600, 1000});
    bindRows(20);
  }
};

TEST_F(VerticalListTest, BindingShowsTheFirstWindow) {
  EXPECT_EQ(list.ElementsNum(), 9);
  EXPECT_EQ(contentSize(), glm::vec2(600, 4000));
  EXPECT_EQ(contentPos(), glm::vec2(0, 0));
  // Window -2 … 6: the negative indexes are skipped.
  EXPECT_EQ(calls, range(0, 6));
  EXPECT_EQ(shown(), range(0, 6));
  // Two of the nine cells have no item, since their indexes would be -2 and -1, and stay inactive.
  EXPECT_EQ(visibleCells(), 7);
  EXPECT_EQ(centreOf(0), glm::vec2(300, -100));
  EXPECT_EQ(centreOf(6), glm::vec2(300, -1300));
  EXPECT_TRUE(list.FollowsScroll());
}

TEST_F(VerticalListTest, ScrollingRecyclesCellsInSlotOrder) {
  calls.clear();
  // The window starts two lines before the current one and is as long as the slot count. Items 0
  // to 6 keep their cells; the two idle slots take 7 and 8.
  scrollTo({0, 450});  // 2.25 lines: window 0 … 8
  EXPECT_EQ(list.CurIndex(), 2);
  EXPECT_EQ(calls, (std::vector<int>{7, 8}));
  EXPECT_EQ(shown(), range(0, 8));

  calls.clear();
  // 650 / 200 = 3.25, so the current line is 3. Only item 0 leaves the window, and its slot is the
  // only one free for item 9, which is why slot order and index order part here.
  scrollTo({0, 650});  // window 1 … 9: item 0's cell (slot 0) now shows 9
  EXPECT_EQ(calls, (std::vector<int>{9}));
  EXPECT_EQ(shown(), (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(centreOf(9), glm::vec2(300, -1900));
  EXPECT_EQ(list.ListElements()[0].Com.cast<RowCell>()->filled, 9);

  calls.clear();
  scrollTo({0, 790});  // less than a line further: same window
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shown(), (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8}));

  calls.clear();
  frame(3);  // no movement, no refresh
  EXPECT_TRUE(calls.empty());
}

TEST_F(VerticalListTest, TheEndOfTheListShowsNoIndexPastTheCount) {
  calls.clear();
  // 3000 is the furthest scroll, 4000 - 1000. Indexes 20 and 21 of the window lie past the last
  // item, so two cells stay closed.
  scrollTo({0, 3000});  // line 15: window 13 … 21
  EXPECT_EQ(list.CurIndex(), 15);
  EXPECT_EQ(calls, range(13, 19));
  EXPECT_EQ(visibleCells(), 7);
}

TEST_F(VerticalListTest, ItemCountChangesFillOnlyNewCellsAndCloseWhatIsGone) {
  calls.clear();
  list.SetItemNum(20);  // unchanged: nothing at all
  EXPECT_TRUE(calls.empty());

  // This moves the window to 3 … 11, so that the count change below has both leaving and staying
  // items.
  scrollTo({0, 1000});
  calls.clear();
  list.SetItemNum(30);  // back to the start; 0 … 6 enter again
  EXPECT_EQ(contentPos(), glm::vec2(0, 0));
  EXPECT_EQ(contentSize(), glm::vec2(600, 6000));
  EXPECT_EQ(calls, range(0, 2));  // 3 … 6 stayed in the window and are not filled again
  EXPECT_EQ(shown().size(), 7u);

  calls.clear();
  // The window is still -2 … 6, and items 0 to 2 already have filled cells, so shrinking only
  // closes cells and calls nothing.
  list.SetItemNum(3);  // cells of items 3 … 6 no longer exist in the list
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(shown(), range(0, 2));
  EXPECT_EQ(visibleCells(), 3);
  for (const UIListElement& slot : list.ListElements()) {
    if (!slot.IsRenderer) {
      // A closed slot must lose its index as well as its visibility; an old index left here could
      // be taken for an item still shown.
      EXPECT_EQ(slot.Index, -1);
      EXPECT_FALSE(slot.Com->object().activeSelf());
    }
  }
}

TEST_F(VerticalListTest, BindingAgainFillsTheWholeWindowAfresh) {
  calls.clear();
  bindRows(20);
  // The window has not moved, yet each item is filled again, because a new callback may write
  // something else into the cells.
  EXPECT_EQ(calls, range(0, 6));
  EXPECT_EQ(content.childCount(), 9u);  // the same cells
}

TEST_F(VerticalListTest, JumpsPutTheLineAtTheTop) {
  // The jump moves the content and the current index at once, but the cells follow only on the
  // next frame. That is why `calls` is cleared after it and read after `frame()`.
  list.JumpToIndex(5);
  EXPECT_EQ(contentPos(), glm::vec2(0, 1000));
  EXPECT_EQ(list.CurIndex(), 5);
  calls.clear();
  frame();
  EXPECT_EQ(calls, (std::vector<int>{7, 8, 9, 10, 11}));
  EXPECT_EQ(shown(), (std::vector<int>{7, 8, 9, 3, 4, 5, 6, 10, 11}));  // freed slots first

  // Valid indexes end at count - 1. One past the end leaves the position alone, while a negative
  // index is clamped and does move the content.
  list.JumpToIndex(20);  // at the count: ignored
  EXPECT_EQ(contentPos(), glm::vec2(0, 1000));
  list.JumpToIndex(-4);  // taken as 0
  EXPECT_EQ(contentPos(), glm::vec2(0, 0));
  EXPECT_EQ(list.CurIndex(), 0);
}

TEST_F(VerticalListTest, ClearResetAllHidesAndPoolsEveryCell) {
  list.ClearResetAll();
  EXPECT_EQ(visibleCells(), 0);
  // The cells are kept as inactive children of the content, not destroyed, so all nine can be
  // handed out by the next binding.
  EXPECT_EQ(list.uiComponents.size(), 9u);
  EXPECT_TRUE(list.ListElements().empty());
  EXPECT_FALSE(list.FollowsScroll());
  EXPECT_FALSE(list.ItemRenderHandle);
  EXPECT_EQ(contentSize(), glm::vec2(0, 0));

  calls.clear();
  // Without a binding the list has stopped following, so moving the content reaches no callback.
  scrollTo({0, 800});
  EXPECT_TRUE(calls.empty());

  // A new binding takes the pooled cells back before making any.
  bindRows(4);
  EXPECT_EQ(content.childCount(), 9u);
  EXPECT_TRUE(list.uiComponents.empty());
  EXPECT_EQ(shown(), range(0, 3));
}

TEST_F(VerticalListTest, AViewportResizeRecountsTheSlots) {
  setViewport({600, 1400});
  calls.clear();
  // Nobody tells the list about the new size; it has to notice on the frame. Height 1400 holds 7
  // lines, so 11 slots and a window of -2 … 8, of which only 7 and 8 are new.
  frame();
  EXPECT_EQ(list.ElementsNum(), 11);
  EXPECT_EQ(content.childCount(), 11u);
  EXPECT_EQ(calls, (std::vector<int>{7, 8}));
  EXPECT_EQ(shown(), range(0, 8));

  setViewport({600, 600});  // fewer slots: the extra cells stay, closed
  frame();
  // 600 / 200 + 4 = 7 slots, window -2 … 4. The slot count drops while the child count keeps the
  // eleven cells already made.
  EXPECT_EQ(list.ElementsNum(), 7);
  EXPECT_EQ(content.childCount(), 11u);
  EXPECT_EQ(shown(), range(0, 4));
  EXPECT_EQ(visibleCells(), 5);
}

TEST_F(VerticalListTest, ACellTweensAcrossFromItsStart) {
  const UIListElement first = list.GetRendererElements().front();
  first.Anim(-500, 40, 0.5f);
  auto& rect = engine::ui::rectOf(first.Com->object());
  // The start value is in place before any frame has run, so the cell does not show at its old
  // spot first.
  EXPECT_EQ(rect.anchoredPosition().x, -500);
  // Running past the half second makes sure the tween has ended. Only x is animated; y stays at
  // the centre of row 0, -100.
  runFor(0.6);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 40);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -100);
}

// --- current index and jumps -------------------------------------------------------------------

TEST_F(UIListLayoutTest, CurIndexReadsBackEveryJump) {
  // 100 + 1.1 per line does not divide exactly in floats.
  const struct {
    Axis axis;
    int constraint;
    Padding padding;
  } cases[] = {{Axis::Vertical, 1, {0, 0, 0, 0}}, {Axis::Vertical, 3, {0, 0, 13.3f, 0}},
               {Axis::Horizontal, 2, {7.7f, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis) * 10 + c.constraint);
    list.StartAxis = c.axis;
    list.ConstraintCount = c.constraint;
    list.Padding = c.padding;
    list.CellSize = {100, 100};
    list.Spacing = {1.1f, 1.1f};
    setViewport({500, 500});
    bindRows(600);
    for (int i = 0; i < 600; ++i) {
      list.JumpToIndex(i);
      // Integer division gives the first index of the line: with three per line, 7 reads back as
      // 6. A position divided back can land just under a whole number, and plain truncation would
      // then report the line before. The last items must read back too, so a jump is not held at
      // the content's end.
      ASSERT_EQ(list.CurIndex(), i / c.constraint * c.constraint) << "index " << i;
    }
  }
}

TEST_F(UIListLayoutTest, JumpsInAHorizontalList) {
  list.StartAxis = Axis::Horizontal;
  list.ConstraintCount = 2;
  list.CellSize = {250, 200};
  list.Spacing = {10, 0};
  list.Padding = {15, 0, 0, 0};
  setViewport({1000, 400});
  bindRows(25);
  // 25 items in pairs need 13 columns, the last one half filled.
  EXPECT_EQ(contentSize(), glm::vec2(15 + 13 * 250 + 12 * 10, 400));
  EXPECT_EQ(shown(), range(0, 11));  // window -4 … 11
  EXPECT_EQ(centreOf(5), glm::vec2(15 + 2 * 10 + 2.5f * 250, -300));

  list.JumpToIndex(9);  // line 4
  // A horizontal list moves its content left, so x is negative: 15 of padding plus 4 lines of 260
  // gives -1055.
  EXPECT_EQ(contentPos(), glm::vec2(-(15 + 4 * 260), 0));
  EXPECT_EQ(list.CurIndex(), 8);
  calls.clear();
  frame();
  EXPECT_EQ(calls, range(12, 19));  // window 4 … 19
  EXPECT_EQ(shown().size(), 16u);

  list.JumpToIndex(3);  // a move right, by any amount, refreshes too
  frame();
  EXPECT_EQ(list.CurIndex(), 2);
  EXPECT_EQ(shown().size(), 14u);  // window -2 … 13
}

TEST_F(UIListLayoutTest, PaddingBeforeTheFirstLineStillReadsAsIndexZero) {
  list.StartAxis = Axis::Vertical;
  list.CellSize = {100, 100};
  list.Padding = {0, 0, 60, 0};
  setViewport({100, 300});
  bindRows(10);
  // Rounding down instead would give line -1 and shift the window by one.
  EXPECT_EQ(list.CurIndex(), 0);  // -60 / 100 rounds towards zero
  EXPECT_EQ(shown(), range(0, 4));
  list.JumpToIndex(0);
  // A jump to the first item scrolls past the padding, so it ends at 60 and not at the 0 where
  // binding leaves the content.
  EXPECT_EQ(contentPos(), glm::vec2(0, 60));
}

// --- reversed orders -----------------------------------------------------------------------------

TEST_F(UIListLayoutTest, BottomToTopStartsAtTheBottom) {
  list.StartAxis = Axis::Vertical;
  list.VerticalSortSequence = VerticalSortSequence::BottomToTop;
  list.CellSize = {600, 200};
  setViewport({600, 1000});
  bindRows(20);
  // Item 0 is at the lower end, so the start position is content height less viewport height, 4000
  // - 1000. Higher indexes then lower y, as the jump to 5 shows.
  EXPECT_EQ(contentPos(), glm::vec2(0, 3000));
  EXPECT_EQ(list.CurIndex(), 0);
  EXPECT_EQ(shown(), range(0, 6));
  EXPECT_EQ(centreOf(0), glm::vec2(300, -3900));  // the bottom cell of the content

  list.JumpToIndex(5);
  EXPECT_EQ(contentPos(), glm::vec2(0, 2000));  // item 5 sits at the viewport's bottom edge
  EXPECT_EQ(list.CurIndex(), 5);
  calls.clear();
  frame();
  EXPECT_EQ(calls, range(7, 11));
}

TEST_F(UIListLayoutTest, RightToLeftStartsAtTheRight) {
  list.StartAxis = Axis::Horizontal;
  list.HorizontalSortSequence = HorizontalSortSequence::RightToLeft;
  list.CellSize = {250, 200};
  list.Padding = {0, 30, 0, 0};
  setViewport({1000, 200});
  bindRows(10);
  EXPECT_EQ(contentSize(), glm::vec2(2530, 200));
  // The right edges line up when the content is shifted by its width beyond the view: 2530 - 1000
  // = 1530 to the left.
  EXPECT_EQ(contentPos(), glm::vec2(-1530, 0));
  EXPECT_EQ(list.CurIndex(), 0);  // the padding is added: 30 / 250 is still line 0
  EXPECT_EQ(centreOf(0), glm::vec2(2530 - 30 - 125, -100));

  list.JumpToIndex(4);
  EXPECT_EQ(list.CurIndex(), 4);
  calls.clear();
  frame();
  // The window was -2 … 5 and becomes 2 … 9, so four items enter.
  EXPECT_EQ(calls, range(6, 9));
}

// --- zero items, bad bindings, cell types ------------------------------------------------------

TEST_F(UIListLayoutTest, ZeroItemsShowNothingAndIgnoreScrolling) {
  list.StartAxis = Axis::Vertical;
  setViewport({100, 500});
  bindRows(0);
  EXPECT_EQ(contentSize(), glm::vec2(0, 0));
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(visibleCells(), 0);
  EXPECT_FALSE(list.FollowsScroll());
  scrollTo({0, 300});
  EXPECT_TRUE(calls.empty());
  // With no items, index 0 is already at the count, so the jump is ignored and the content keeps
  // the 300 from the scroll.
  list.JumpToIndex(0);
  EXPECT_EQ(contentPos(), glm::vec2(0, 300));

  // The callback given with zero items is kept, so a new count is enough to fill cells without
  // binding again.
  list.SetItemNum(2);  // items arrive later: shown and followed
  EXPECT_EQ(calls, range(0, 1));
  EXPECT_TRUE(list.FollowsScroll());
}

TEST_F(UIListLayoutTest, BindingNeedsAViewportAndAPositiveConstraint) {
  list.ConstraintCount = 0;
  bindRows(5);
  EXPECT_EQ(content.childCount(), 0u);
  // A refused binding must not store the count either, or the list would claim items that have no
  // cells.
  EXPECT_EQ(list.ItemNum(), 0);

  list.ConstraintCount = 1;
  list.ViewPort = nullptr;
  bindRows(5);
  EXPECT_EQ(content.childCount(), 0u);
  // The list still runs its frame step with a null ViewPort; the test passes if that step copes.
  frame();
}

TEST_F(UIListLayoutTest, AMissingTemplateLeavesTheListEmpty) {
  list.StartAxis = Axis::Vertical;
  setViewport({100, 300});
  // No template is registered under this path, so no cell can be made. The frame afterwards checks
  // that the empty list still updates.
  list.BindItemsRenderHandle<RowCell>([this](int i, RowCell&) { calls.push_back(i); }, "Prefabs/none", 5);
  EXPECT_TRUE(list.ListElements().empty());
  EXPECT_TRUE(calls.empty());
  frame();
}

TEST_F(UIListLayoutTest, AnotherCellTypeGetsItsOwnCells) {
  list.StartAxis = Axis::Vertical;
  setViewport({100, 300});
  bindRows(5);
  ASSERT_EQ(content.childCount(), 7u);
  int tiles = 0;
  list.BindItemsRenderHandle<TileCell>([&tiles](int, TileCell&) { ++tiles; }, kTileCellPath, 5);
  EXPECT_EQ(tiles, 5);
  // Rows cannot serve as tiles, so seven new cells join the seven rows under the same content.
  // Three visible lines plus four make the seven.
  EXPECT_EQ(content.childCount(), 14u);
  EXPECT_EQ(list.uiComponents.size(), 7u);  // the rows wait in the pool, hidden
  EXPECT_EQ(visibleCells(), 5);
  for (const UIListElement& e : list.ListElements()) EXPECT_NE(e.Com.cast<TileCell>().get(), nullptr);
}

TEST_F(UIListLayoutTest, AFillCallbackMayClearTheList) {
  list.StartAxis = Axis::Vertical;
  setViewport({100, 300});
  list.BindItemsRenderHandle<RowCell>(
      [this](int i, RowCell&) {
        calls.push_back(i);
        if (i == 1) list.ClearResetAll();
      },
      kRowCellPath, 5);
  // Clearing empties the slots and the callback while a refresh is walking them, so the refresh
  // has to stop at once: 2, 3 and 4 are not filled.
  EXPECT_EQ(calls, range(0, 1));
  EXPECT_TRUE(list.ListElements().empty());
  EXPECT_EQ(visibleCells(), 0);
}

}  // namespace
}  // namespace core_testing
