/*
 * Shows a long list through a limited set of reused cells. Bind stores the callbacks, creates
 * slots for the viewport plus a margin and sizes the content for the full item count. After that
 * onUpdate watches the content position; when it moves along the scroll axis, CurIndex turns it
 * into an item index and UpdateDataItem closes the slots outside the window and fills free ones
 * through the render callback. _layoutSerial changes with each layout pass or slot replacement,
 * which lets a pass notice that its own callback has overtaken it.
 */
#include "core/ui/UIList.h"

#include "core/ui/RectTransformExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

using engine::ui::RectTransform;

namespace {

// Content positions are floats, so a jump to line k can read back as k - 0.0000001 lines;
// a quotient this close to a whole number is that number.
constexpr float kLineSnap = 1e-3f;

// Counts lines, cutting toward zero: with a step of 100, 250 gives 2, -50 gives 0 and 299.95 snaps
// to 3. A step of zero or less gives 0 and avoids the division.
int wholeLines(float distance, float step) {
  if (step <= 0.0f) return 0;
  float q = distance / step;
  const float nearest = std::round(q);
  if (std::fabs(q - nearest) < kLineSnap) q = nearest;
  return static_cast<int>(std::trunc(q));
}

// Gaps lie only between cells: three cells with a gap of 10 add 20, and a single cell adds none.
float spaced(float gap, int count) { return count > 1 ? gap * static_cast<float>(count - 1) : 0.0f; }

}  // namespace

// --- binding ---------------------------------------------------------------------------------

void UIList::Bind(RenderHandle handle, std::string componentType, CellFactory factory, int itemNum) {
  if (!ViewPortIsValid()) {
    engine::log::error("uilist", "{}: bound without a viewport", object().name());
    return;
  }
  if (!ConstraintCountIsValid()) {
    engine::log::error("uilist", "{}: ConstraintCount {} must be greater than 0", object().name(), ConstraintCount);
    return;
  }
  // Nothing is stored until both checks have passed, so a rejected Bind leaves the earlier binding
  // in place.
  ItemRenderHandle = std::move(handle);
  _createCell = std::move(factory);
  _viewPortSize = ViewPortSize();
  _elementsNum = CalculateElementsInstanceNum();
  // The factory must be stored by now, because CreateElement calls it.
  PrepareElements(componentType, _elementsNum);
  _itemNum = std::max(0, itemNum);
  // Called directly because SetItemNum would skip the refresh when the new binding has the same
  // count.
  WhenItemNumChanged();
}

void UIList::PrepareElements(const std::string& componentType, int count) {
  // Makes a layout pass still running further up the stack stop once its callback returns.
  ++_layoutSerial;
  // Cells of another type cannot serve the new binding. Cells of the same type stay, and closing
  // their slots makes the next layout render them afresh.
  if (componentType != _componentType) DisposeElements();
  _componentType = componentType;
  for (UIListElement& slot : _listElements) slot.CloseRender();
  while (static_cast<int>(_listElements.size()) < count) {
    // A failed creation adds no slot, so carrying on would loop forever if the factory kept
    // failing.
    if (!CreateElement()) break;
  }
}

bool UIList::CreateElement() {
  UIComponent* cell = _createCell ? _createCell(*this) : nullptr;
  if (!cell) {
    engine::log::error("uilist", "{}: no cell for slot {}; the list shows fewer items", object().name(),
                       _listElements.size());
    return false;
  }
  engine::SceneObject& cellObject = cell->object();
  // Cells must sit directly under the content, since PlaceCell works out their position from the
  // content's rectangle.
  if (cellObject.parent() != &object()) cellObject.setParent(&object(), false);
  auto& rect = cellObject.getOrAddComponent<RectTransform>();
  // The anchors come before the sizes, which are applied relative to the current anchors.
  RectTransformExtensions::SetAnchor(rect, AnchorPresets::TopLeft);
  rect.setSizeWithCurrentAnchors(Axis::Horizontal, CellSize.x);
  rect.setSizeWithCurrentAnchors(Axis::Vertical, CellSize.y);
  UIListElement slot;
  slot.Com = cell;
  _listElements.push_back(slot);
  cell->SetVisible(false);
  return true;
}

// Cells handed back are hidden: a pooled cell still on screen would show stale data.
void UIList::DisposeElements() {
  ++_layoutSerial;
  for (UIListElement& slot : _listElements) {
    if (UIComponent* cell = slot.Com.get()) cell->SetVisible(false);
    slot.Recycle(*this);
  }
  _listElements.clear();
}

void UIList::ClearResetAll() {
  ItemRenderHandle = nullptr;
  _createCell = nullptr;
  DisposeElements();
  // With this off and _createCell empty, onUpdate neither handles a resize nor refreshes.
  _openSync = false;
  _contentSize = glm::vec2(0.0f);
  Content().setSizeWithCurrentAnchors(Axis::Horizontal, 0.0f);
  Content().setSizeWithCurrentAnchors(Axis::Vertical, 0.0f);
}

// --- the pool --------------------------------------------------------------------------------

void UIList::RecycleToPool(UIComponent* uIComponent) {
  // Stores only the reference; hiding the cell is left to the caller, as DisposeElements does.
  if (uIComponent) uiComponents.emplace_back(uIComponent);
}

UIComponent* UIList::GetUIComponent() { return GetUIComponent({}); }

UIComponent* UIList::GetUIComponent(const std::function<bool(const UIComponent&)>& accepts) {
  // Cells destroyed while pooled are dropped first, so the loop can dereference each entry it
  // meets.
  std::erase_if(uiComponents, [](const engine::Ref<UIComponent>& c) { return !c.alive() || c->isDestroying(); });
  for (auto it = uiComponents.begin(); it != uiComponents.end(); ++it) {
    UIComponent* cell = it->get();
    if (accepts && !accepts(*cell)) continue;
    uiComponents.erase(it);
    return cell;
  }
  return nullptr;
}

// --- item count and sizes --------------------------------------------------------------------

void UIList::SetItemNum(int value) {
  if (value < 0) {
    engine::log::warn("uilist", "{}: item count {} taken as 0", object().name(), value);
    value = 0;
  }
  // An unchanged count must stop here, because a change sends the list back to its start.
  if (value == _itemNum) return;
  _itemNum = value;
  WhenItemNumChanged();
}

void UIList::WhenItemNumChanged() {
  // The order matters: the content size determines the start position of bottom-up and
  // right-to-left lists, and the refresh reads that position.
  ResetContentSize();
  ResetScrollPanelXY();
  RefreshItem();
  // The refresh above has already closed the slots of an emptied list, so scrolling needs no work
  // until items return.
  _openSync = _itemNum > 0;
}

void UIList::ResetContentSize() {
  _contentSize = CalculateContentSize(_itemNum);
  Content().setSizeWithCurrentAnchors(Axis::Horizontal, _contentSize.x);
  Content().setSizeWithCurrentAnchors(Axis::Vertical, _contentSize.y);
}

int UIList::CalculateElementsInstanceNum() const {
  const glm::vec2 view = ViewPortSize();
  const float along = IsVertical() ? view.y - Padding.Top : view.x - Padding.Left;
  const float step = Step();
  // Rounded up so that a partly visible line gets cells: a view of 500 less 20 padding, with a
  // step of 110, needs 5 lines. EXPAND_SIZE more are added on each side.
  const int lines = step > 0.0f ? static_cast<int>(std::ceil(along / step)) : 0;
  return Constraint() * (std::max(0, lines) + 2 * EXPAND_SIZE);
}

glm::vec2 UIList::CalculateContentSize(int itemNum) const {
  const int c = Constraint();
  // Rounds up to whole lines: 7 items at 3 per line give (7 + 2) / 3 = 3.
  const int lines = itemNum > 0 ? (itemNum + c - 1) / c : 0;
  if (lines == 0) return glm::vec2(0.0f);
  const glm::vec2 view = ViewPortSize();
  const auto fc = static_cast<float>(c);
  const auto fl = static_cast<float>(lines);
  if (IsVertical()) {
    const float w = Padding.Left + Padding.Right + fc * CellSize.x + spaced(Spacing.x, c);
    const float h = Padding.Top + Padding.Bottom + fl * CellSize.y + spaced(Spacing.y, lines);
    // At least the viewport's length along the scroll axis, so the start offset of a bottom-up
    // list cannot become negative.
    return {w, std::max(h, view.y)};
  }
  const float w = Padding.Left + Padding.Right + fl * CellSize.x + spaced(Spacing.x, lines);
  const float h = Padding.Top + Padding.Bottom + fc * CellSize.y + spaced(Spacing.y, c);
  return {std::max(w, view.x), h};
}

glm::vec2 UIList::ViewPortSize() const {
  const RectTransform* view = ViewPort.get();
  return view ? view->size() : glm::vec2(0.0f);
}

float UIList::Step() const { return IsVertical() ? CellSize.y + Spacing.y : CellSize.x + Spacing.x; }

// --- positions -------------------------------------------------------------------------------

RectTransform& UIList::Content() const {
  if (RectTransform* cached = _rectTransform.get()) return *cached;
  RectTransform& found = object().getOrAddComponent<RectTransform>();
  _rectTransform = &found;
  return found;
}

glm::vec2 UIList::ContentMovePos() const { return Content().anchoredPosition(); }

void UIList::ResetScrollPanelXY() {
  glm::vec2 pos = ContentMovePos();
  const glm::vec2 view = ViewPortSize();
  if (IsVertical()) {
    // A bottom-up list starts scrolled to its far end: content of 1000 in a view of 400 gives y =
    // 600. The right-to-left case below mirrors this with a negative x.
    pos.y = VerticalSortSequence == VerticalSortSequence::TopToBottom ? 0.0f : _contentSize.y - view.y;
  } else {
    pos.x = HorizontalSortSequence == HorizontalSortSequence::LeftToRight ? 0.0f : -(_contentSize.x - view.x);
  }
  Content().setAnchoredPosition(pos);
}

glm::vec2 UIList::GetItemPosition(int i) const {
  const int c = Constraint();
  // a is the place within a line and b the line: item 7 at 3 per line has a = 1 and b = 2. Adding
  // 0.5 cell below aims at the cell's centre.
  const auto a = static_cast<float>(i % c);
  const auto b = static_cast<float>(i / c);
  const float cw = CellSize.x;
  const float ch = CellSize.y;
  if (IsVertical()) {
    const float x = Padding.Left + a * Spacing.x + (a + 0.5f) * cw;
    if (VerticalSortSequence == VerticalSortSequence::TopToBottom) {
      return {x, -(Padding.Top + b * Spacing.y + (b + 0.5f) * ch)};
    }
    return {x, Padding.Bottom + b * Spacing.y + (b + 0.5f) * ch - _contentSize.y};
  }
  const float y = -(Padding.Top + a * Spacing.y + (a + 0.5f) * ch);
  if (HorizontalSortSequence == HorizontalSortSequence::LeftToRight) {
    return {Padding.Left + b * Spacing.x + (b + 0.5f) * cw, y};
  }
  return {_contentSize.x - Padding.Right - b * Spacing.x - (b + 0.5f) * cw, y};
}

int UIList::CurIndex() const {
  const glm::vec2 pos = ContentMovePos();
  const glm::vec2 view = ViewPortSize();
  float d = 0.0f;
  if (IsVertical()) {
    // These formulas must stay in step with JumpToIndex. Bottom-up, with content 1000, view 400
    // and bottom padding 10, a jump of 200 sets y = 410, which reads back here as 200.
    d = VerticalSortSequence == VerticalSortSequence::TopToBottom
            ? pos.y - Padding.Top
            : _contentSize.y - pos.y - view.y + Padding.Bottom;
  } else if (IsHorizontal()) {
    d = HorizontalSortSequence == HorizontalSortSequence::LeftToRight
            ? -pos.x - Padding.Left
            : _contentSize.x + pos.x - view.x + Padding.Right;
  }
  // The first index of a line: at 3 per line and a step of 100, a distance of 250 gives 6.
  return Constraint() * wholeLines(d, Step());
}

void UIList::JumpToIndex(int index) {
  // An index past the end is ignored, while a negative one is taken as 0.
  if (index >= _itemNum) return;
  index = std::max(0, index);
  // Integer division gives each item of a line the same target.
  const float distance = Step() * static_cast<float>(index / Constraint());
  const glm::vec2 view = ViewPortSize();
  glm::vec2 pos = ContentMovePos();
  if (IsVertical()) {
    pos.y = VerticalSortSequence == VerticalSortSequence::TopToBottom
                ? (Padding.Top + distance) / SignCoefficient()
                : _contentSize.y - view.y + Padding.Bottom - distance;
  } else {
    pos.x = HorizontalSortSequence == HorizontalSortSequence::LeftToRight
                ? (Padding.Left + distance) / SignCoefficient()
                : distance - _contentSize.x + view.x - Padding.Right;
  }
  // Only the content moves here; the cells follow when onUpdate notices the new position.
  Content().setAnchoredPosition(pos);
}

// --- refresh ---------------------------------------------------------------------------------

void UIList::onUpdate() {
  if (!ViewPortIsValid()) return;
  // Comes before the _openSync check so that an empty but bound list also adapts to a new viewport
  // size.
  if (_createCell && ViewPortSize() != _viewPortSize) WhenViewPortResized();
  if (!_openSync) return;
  const glm::vec2 pos = ContentMovePos();
  // Only the scroll axis counts, and exact comparison works because the stored value is a plain
  // copy of the one read.
  if (IsVertical() ? pos.y != _lastMoveY : pos.x != _lastMoveX) RefreshItem();
}

void UIList::WhenViewPortResized() {
  _viewPortSize = ViewPortSize();
  _elementsNum = CalculateElementsInstanceNum();
  // Slots are only added here; when the viewport shrinks, UpdateDataItem closes the surplus. The
  // scroll position is not reset, unlike after a count change.
  while (static_cast<int>(_listElements.size()) < _elementsNum) {
    if (!CreateElement()) break;
  }
  ResetContentSize();
  RefreshItem();
}

void UIList::RefreshItem() { UpdateDataItem(CurIndex()); }

void UIList::UpdateDataItem(int curIndex) {
  const unsigned serial = ++_layoutSerial;
  // With curIndex 6, 3 per line, EXPAND_SIZE 1 and 21 slots, the window runs from 3 to 23. It may
  // reach below 0 or past the last item; the fill loop skips those indexes.
  const int min = curIndex - EXPAND_SIZE * Constraint();
  const int max = min + _elementsNum - 1;
  std::vector<int> pending;
  pending.reserve(static_cast<size_t>(std::max(0, _elementsNum)));
  for (int i = min; i <= max; ++i) pending.push_back(i);

  for (size_t s = 0; s < _listElements.size(); ++s) {
    UIListElement& slot = _listElements[s];
    if (!slot.IsRenderer) continue;
    // Slots past the cell count stay unused, and a shrunk count closes what it no longer has.
    const bool keep = static_cast<int>(s) < _elementsNum && slot.Index >= min && slot.Index <= max &&
                      slot.Index < _itemNum && slot.Com.alive();
    if (keep) {
      // A kept slot takes its index off the list, so the callback does not run again for an item
      // already shown.
      std::erase(pending, slot.Index);
    } else {
      // All closing happens before the fill loop, which depends on these slots being free.
      slot.CloseRender();
    }
  }

  for (int index : pending) {
    if (index < 0 || index >= _itemNum) continue;
    UIListElement* slot = GetFreeElement();
    if (!slot) continue;
    UIComponent* cell = slot->Com.get();
    PlaceCell(*cell, GetItemPosition(index));
    slot->OpenRender(index);
    InvokeItemRenderHandle(index, *cell);
    // By then slot may point into a changed list, so nothing more of this pass may run.
    if (serial != _layoutSerial) return;  // the callback rebound or cleared the list
  }
  // Recorded only by a pass that ran to its end, for onUpdate to compare with.
  const glm::vec2 pos = ContentMovePos();
  _lastMoveX = pos.x;
  _lastMoveY = pos.y;
}

UIListElement* UIList::GetFreeElement() {
  // After the viewport shrinks there can be more slots than _elementsNum; the surplus must not be
  // handed out.
  const size_t usable = std::min(_listElements.size(), static_cast<size_t>(std::max(0, _elementsNum)));
  for (size_t s = 0; s < usable; ++s) {
    UIListElement& slot = _listElements[s];
    if (!slot.IsRenderer && slot.Com.alive()) return &slot;
  }
  return nullptr;
}

// Puts the cell's pivot at `position` in the content's space (pivot origin), whatever the
// content's own pivot, by way of the anchored position.
void UIList::PlaceCell(UIComponent& cell, glm::vec2 position) {
  auto& rect = cell.object().getOrAddComponent<RectTransform>();
  const engine::render::Rect parent = Content().rect();
  // The anchor point as a fraction of the content. For a top-left anchor and content of 300 by
  // 1000 with a top-left pivot, min is (0, -1000) and the reference (0, 1), so the subtraction
  // removes (0, 0) and anchored equals position.
  const glm::vec2 reference = rect.anchorMin() + (rect.anchorMax() - rect.anchorMin()) * rect.pivot();
  const glm::vec2 anchored = position - (parent.min() + reference * parent.size());
  rect.setAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
}

void UIList::InvokeItemRenderHandle(int index, UIComponent& cell) const {
  if (!ItemRenderHandle) return;
  // A copy: the callback may unbind or rebind the list, replacing the handle while it runs.
  const RenderHandle handle = ItemRenderHandle;
  handle(index, cell);
}

std::vector<UIListElement> UIList::GetRendererElements() const {
  std::vector<UIListElement> shown;
  for (const UIListElement& slot : _listElements) {
    // Pushes a copy of the slot, so a later layout pass does not alter the caller's list.
    if (slot.IsRenderer) shown.push_back(slot);
  }
  return shown;
}
