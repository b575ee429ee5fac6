#pragma once
// A recycling list: lays many items out in a scrollable grid with only as many cell objects
// as the viewport shows plus a margin. As the content scrolls, cells whose items leave that
// window are hidden and reused for the items that enter it.
//
//   list.BindItemsRenderHandle<LittleItem>([](int index, LittleItem& row) { ... }, "Prefabs/musicItem", count);
//
// The list sits on the scroll content, whose pivot is its top-left corner (rows run into
// negative y); cells have their pivot at their centre. A "line" is a row of ConstraintCount
// cells when the axis is Vertical, a column of them when Horizontal. The fill callback runs
// only when a cell starts showing a new index: data changes reach the cells on screen through
// a new binding, which fills the whole window afresh.
//
// Every frame in which the content moved along the axis the list refreshes its window; a
// change of the viewport's size re-computes the number of cells. Main thread only.
#include "core/FullTypeName.h"
#include "core/ui/UIComponent.h"
#include "core/ui/UIListElement.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

struct Padding {
  float Left = 0.0f;
  float Right = 0.0f;
  float Top = 0.0f;
  float Bottom = 0.0f;
};

enum class HorizontalSortSequence : int { LeftToRight = 0, RightToLeft = 1 };
enum class VerticalSortSequence : int { TopToBottom = 0, BottomToTop = 1 };

class UIList : public engine::Behaviour {
 public:
  using Axis = engine::ui::Axis;
  using RenderHandle = std::function<void(int index, UIComponent& cell)>;

  // Lines of margin kept before the first visible line; the cell count adds twice this.
  static constexpr int EXPAND_SIZE = 2;

  // Set by the scene.
  engine::Ref<engine::ui::RectTransform> ViewPort;
  std::vector<engine::Ref<UIComponent>> uiComponents;  // the cell pool
  ::Padding Padding;
  glm::vec2 CellSize{100.0f, 100.0f};
  glm::vec2 Spacing{0.0f, 0.0f};
  Axis StartAxis = Axis::Horizontal;
  ::HorizontalSortSequence HorizontalSortSequence = ::HorizontalSortSequence::LeftToRight;
  ::VerticalSortSequence VerticalSortSequence = ::VerticalSortSequence::TopToBottom;
  int ConstraintCount = 1;  // cells per line, greater than 0
  bool PreviewInEditor = true;
  bool ToTop = false;
  RenderHandle ItemRenderHandle;

  // Binds the list to cell type T, its fill callback, the template path of new cells and the
  // item count, then refreshes the whole window (even when the count is unchanged). Refused
  // (logged) without a viewport or with ConstraintCount below 1.
  template <class T>
  void BindItemsRenderHandle(std::function<void(int, T&)> handle, std::string path, int itemNum);

  [[nodiscard]] int ItemNum() const { return _itemNum; }
  // A different count is stored and laid out anew from the start of the order.
  void SetItemNum(int value);

  // Scrolls so that the line holding `index` starts at the viewport's leading edge; the
  // refresh follows on the next frame. An index at or beyond the item count is ignored, a
  // negative one taken as 0. Reversed orders move to where CurIndex reads that line back.
  void JumpToIndex(int index);
  // The first item of the line at the current scroll position.
  [[nodiscard]] int CurIndex() const;
  // Copies of the slots that show an item, in slot order.
  [[nodiscard]] std::vector<UIListElement> GetRendererElements() const;
  // Unbinds: drops the callback, hides every cell and hands it to the pool, stops following
  // the scroll and makes the content 0 × 0.
  void ClearResetAll();
  void RecycleToPool(UIComponent* uIComponent);
  // Takes the first live cell out of the pool (the first that `accepts`, when given).
  [[nodiscard]] UIComponent* GetUIComponent();
  [[nodiscard]] UIComponent* GetUIComponent(const std::function<bool(const UIComponent&)>& accepts);

  // The layout rules, for the owner and for tests.
  [[nodiscard]] int CalculateElementsInstanceNum() const;
  [[nodiscard]] glm::vec2 CalculateContentSize(int itemNum) const;
  // Centre of item i's cell relative to the content's pivot.
  [[nodiscard]] glm::vec2 GetItemPosition(int i) const;
  [[nodiscard]] glm::vec2 ViewPortSize() const;
  [[nodiscard]] bool IsHorizontal() const { return StartAxis == Axis::Horizontal; }
  [[nodiscard]] bool IsVertical() const { return StartAxis == Axis::Vertical; }

  [[nodiscard]] int ElementsNum() const { return _elementsNum; }
  [[nodiscard]] glm::vec2 ContentSize() const { return _contentSize; }
  [[nodiscard]] const std::vector<UIListElement>& ListElements() const { return _listElements; }
  [[nodiscard]] bool FollowsScroll() const { return _openSync; }

 protected:
  void onUpdate() override;

 private:
  using CellFactory = std::function<UIComponent*(UIList&)>;

  void Bind(RenderHandle handle, std::string componentType, CellFactory factory, int itemNum);
  void PrepareElements(const std::string& componentType, int count);
  bool CreateElement();
  void DisposeElements();
  void WhenItemNumChanged();
  void WhenViewPortResized();
  void ResetScrollPanelXY();
  void ResetContentSize();
  void RefreshItem();
  void UpdateDataItem(int curIndex);
  [[nodiscard]] UIListElement* GetFreeElement();
  void PlaceCell(UIComponent& cell, glm::vec2 position);
  void InvokeItemRenderHandle(int index, UIComponent& cell) const;

  [[nodiscard]] engine::ui::RectTransform& Content() const;
  [[nodiscard]] glm::vec2 ContentMovePos() const;
  [[nodiscard]] float SignCoefficient() const { return IsVertical() ? 1.0f : -1.0f; }
  [[nodiscard]] int Constraint() const { return ConstraintCount > 0 ? ConstraintCount : 1; }
  [[nodiscard]] float Step() const;  // cell plus spacing along the axis
  [[nodiscard]] bool ConstraintCountIsValid() const { return ConstraintCount > 0; }
  [[nodiscard]] bool ViewPortIsValid() const { return ViewPort.alive(); }

  mutable engine::Ref<engine::ui::RectTransform> _rectTransform;
  glm::vec2 _contentSize{0.0f};
  int _elementsNum = 0;
  std::vector<UIListElement> _listElements;
  float _lastMoveX = 0.0f;
  float _lastMoveY = 0.0f;
  bool _openSync = false;
  int _itemNum = 0;
  std::string _componentType;
  CellFactory _createCell;
  glm::vec2 _viewPortSize{0.0f};  // at the last slot count
  unsigned _layoutSerial = 0;     // bumped when the slots change under a running refresh
};

template <class T>
void UIList::BindItemsRenderHandle(std::function<void(int, T&)> handle, std::string path, int itemNum) {
  static_assert(std::is_base_of_v<UIComponent, T>, "cells derive from UIComponent");
  RenderHandle wrapped;
  if (handle) {
    wrapped = [h = std::move(handle)](int index, UIComponent& cell) {
      if (auto* typed = dynamic_cast<T*>(&cell)) h(index, *typed);
    };
  }
  CellFactory factory = [path = std::move(path)](UIList& list) -> UIComponent* {
    return UIComponent::CreateInstance<T>(path, list.object(), list);
  };
  Bind(std::move(wrapped), core::fullTypeName<T>(), std::move(factory), itemNum);
}
