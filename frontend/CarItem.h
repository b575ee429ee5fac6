#pragma once
// One card of the car shop: the car's grade, its extra hit points ("+2"), the selection frame
// "img", the lock and the corner badge; the last card of the grid is the coming-soon card.
#include "core/tables/TableGameRows.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace engine::ui {
class Text;
}

class CarItem : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::ui::Text> icon;       // the car's number
  engine::Ref<engine::ui::Text> level_img;  // the grade, by its name
  engine::Ref<engine::SceneObject> hot_new;
  engine::Ref<engine::ui::Text> hpaddNum;
  std::optional<Corvane::Excel2Json::Export::TableCars> tableCar;  // none on the coming-soon card

  void Init();
  void CheckLock();
  void NoShowHot();
  // The coming-soon card: its icon says "wait" and the grade and hit points are hidden.
  void ShowWaiting();

 protected:
  void onEnable() override { CheckLock(); }
};
