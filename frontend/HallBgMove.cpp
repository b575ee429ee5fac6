/*
 * Steps through the cars with two buttons. A press works out the neighbouring index in the Cars
 * table, wrapping at both ends, shows that car in the showroom, then saves it as the car in use
 * and reports it.
 */
#include "frontend/HallBgMove.h"

#include "core/PlayerCenter.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "frontend/CarUseReport.h"
#include "frontend/RoleHall.h"

namespace {

// Creates the child or its button when missing, so the result is always usable.
engine::ui::Button& buttonIn(engine::SceneObject& parent, const char* name) {
  engine::SceneObject* child = parent.findChild(name);
  if (!child) child = &parent.world().createObject(name, &parent);
  return child->getOrAddComponent<engine::ui::Button>();
}

}  // namespace

// C++ keeps the sign of the dividend in a remainder, hence the correction: with 5 cars, stepping
// back from 0 gives -1 and then 4, while stepping on from 4 gives 0.
int HallBgMove::Wrap(int index, int step, int count) {
  if (count <= 0) return 0;
  const int moved = (index + step) % count;
  return moved < 0 ? moved + count : moved;
}

void HallBgMove::onCreate() {
  lastcar = &buttonIn(object(), "Last_car");
  nextcar = &buttonIn(object(), "Next_car");
  lastcar->onClick.addListener(*this, [this] { OnLastCar(); });
  nextcar->onClick.addListener(*this, [this] { OnNextCar(); });
  Idx = PlayerCenter::Instance()->CarIndex();
}

void HallBgMove::OnNextCar() { Move(1); }
void HallBgMove::OnLastCar() { Move(-1); }

void HallBgMove::Move(int step) {
  int count = 0;
  try {
    const auto& tables = Corvane::TableTool::TableHelper::AllTables();
    count = tables.Cars ? static_cast<int>(tables.Cars->Data.size()) : 0;
  } catch (const Corvane::Excel2Json::Export::TableException&) {
    // Logged where it was thrown.
  }
  // A missing table, an empty one and a failed load all end here, with the car unchanged.
  if (count == 0) {
    engine::log::error("showroom", "the Cars table is missing; the car buttons change nothing");
    return;
  }
  // From the car in use: the shop's USE may have changed it since the last press.
  Idx = Wrap(PlayerCenter::Instance()->CarIndex(), step, count);
  if (RoleHall* showroom = roleHall.get()) showroom->ChangeCarShow(Idx);
  PlayerCenter::Instance()->CarIndex(Idx);
  ReportCarUse(Idx);
}
