#pragma once
// A UIList on a scroll content inside a viewport, with cell templates that record what the
// fill callback wrote. Positions are canvas units; the content's pivot is its top-left corner.
#include "core/ui/UIList.h"
#include "support/WorldFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace core_testing {

class RowCell : public UIComponent {
 public:
  int filled = -1;  // the index the fill callback last wrote
};

class TileCell : public UIComponent {};

inline constexpr const char* kRowCellPath = "Prefabs/testRow";
inline constexpr const char* kTileCellPath = "Prefabs/testTile";

class UIListFixture : public testing_support::WorldFixture {
 protected:
  engine::SceneObject& canvas = engine::ui::createCanvas(world);
  engine::SceneObject& viewport = engine::ui::createElement(world, "Viewport", canvas);
  engine::SceneObject& content = engine::ui::createElement(world, "Content", viewport);
  UIList& list = content.addComponent<UIList>();
  std::vector<int> calls;  // fill callback indexes, in call order

  UIListFixture() {
    world.templates().add(kRowCellPath, [](engine::SceneObject& root) {
      root.addComponent<engine::ui::RectTransform>();
      root.addComponent<RowCell>();
    });
    world.templates().add(kTileCellPath, [](engine::SceneObject& root) {
      root.addComponent<engine::ui::RectTransform>();
      root.addComponent<TileCell>();
    });
    list.ViewPort = &engine::ui::rectOf(viewport);
    engine::ui::rectOf(content).set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 0});
  }

  void setViewport(glm::vec2 size) { engine::ui::rectOf(viewport).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size); }

  void bindRows(int itemNum) {
    list.BindItemsRenderHandle<RowCell>(
        [this](int index, RowCell& cell) {
          calls.push_back(index);
          cell.filled = index;
        },
        kRowCellPath, itemNum);
  }

  // Moves the content and lets the list see it on the next frame.
  void scrollTo(glm::vec2 position) {
    engine::ui::rectOf(content).setAnchoredPosition(position);
    frame();
  }

  [[nodiscard]] glm::vec2 contentPos() { return engine::ui::rectOf(content).anchoredPosition(); }
  [[nodiscard]] glm::vec2 contentSize() { return engine::ui::rectOf(content).size(); }

  // The indexes of the shown slots, in slot order.
  [[nodiscard]] std::vector<int> shown() const {
    std::vector<int> out;
    for (const UIListElement& e : list.GetRendererElements()) out.push_back(e.Index);
    return out;
  }
  [[nodiscard]] int visibleCells() const {
    int count = 0;
    for (size_t i = 0; i < content.childCount(); ++i) count += content.child(i)->activeSelf() ? 1 : 0;
    return count;
  }
  // The centre of the cell showing `index`, relative to the content's pivot.
  [[nodiscard]] glm::vec2 centreOf(int index) const {
    for (const UIListElement& e : list.GetRendererElements()) {
      if (e.Index == index) return glm::vec2(e.Com->transform().localPosition());
    }
    ADD_FAILURE() << "index " << index << " not shown";
    return glm::vec2(0.0f);
  }
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
};

}  // namespace core_testing
