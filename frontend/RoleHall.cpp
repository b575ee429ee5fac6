/*
 * Creation collects the built-in models, shows the wanted car and starts a chain of loads in which
 * each arrival requests the next. The index aacarIdx is the chain's position: it names the car
 * being awaited and passes the last one when the chain is done. The wanted car is remembered apart
 * from what is visible, so a late arrival can still bring it up. Turning, by time or by drag, only
 * changes two angles, which ApplyRotations writes to the models and the disc.
 */
#include "frontend/RoleHall.h"

#include "core/PlayerCenter.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "core/assets/MyAAManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "frontend/TableVec3.h"
#include "gameplay/PointerHandleEvent.h"
#include "gameplay/RoleCollider.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Corvane::Excel2Json::Export::TableCarTrans;
using Corvane::Excel2Json::Export::TableException;

constexpr const char* kLog = "showroom";

// The placement of a loaded model under the turntable: its CarTrans row, else where the model stands.
void place(engine::SceneObject& model, int index) {
  // The zero defaults are the placement used when the row lookup throws.
  glm::vec3 pos{0};
  glm::vec3 rotate{0};
  try {
    const TableCarTrans& row = Corvane::TableTool::TableHelper::AllTables().FindTableCarTransById(index);
    pos = vec3Of(row.Pos, pos);
    rotate = vec3Of(row.Rotate, rotate);
  } catch (const TableException&) {
    engine::log::warn(kLog, "no placement row for car {}; it stands at the centre", index);
  }
  engine::Transform& t = model.transform();
  t.setLocalPosition(pos);
  t.setLocalEulerAngles(rotate);
  t.setLocalScale(glm::vec3(1));
}

}  // namespace

std::string RoleHall::CarAddress(int index) { return RoleCollider::CarAddress(index); }

void RoleHall::onCreate() {
  if (!car_shop) car_shop = object().findChild("cars");
  if (engine::SceneObject* shop = car_shop.get()) {
    cars.clear();
    // Child order is the car index, so reordering the children changes which car each number
    // shows.
    for (size_t i = 0; i < shop->childCount(); ++i) cars.emplace_back(shop->child(i));
  }
  // The player centre must exist before the showroom is created.
  wanted_ = PlayerCenter::Instance()->CarIndex();
  // Cars beyond the built-in ones show once their model has arrived.
  ChangeCarShow(wanted_);
  // The chain's start has to be set before the first request, which reads it.
  aacarIdx = kFirstLoadedCar;
  RequestNext();
  if (!circle) circle = object().findChild("circle");
  rotateY = 234;
  rotateYy = 146;
  ApplyRotations();
}

void RoleHall::onStart() {
  if (PointerHandleEvent* area = dragArea.get()) {
    area->OnDragEvent.addListener(*this, [this](engine::ui::PointerEventData& d) { OnDrag(d); });
  }
}

void RoleHall::RequestNext() {
  Vantor::MyAAManager* aa = Vantor::MyAAManager::Instance();
  if (!aa) {
    engine::log::warn(kLog, "no address loader; cars {}..{} are shown as built-in car 0", aacarIdx, kLastLoadedCar);
    while (aacarIdx <= kLastLoadedCar) Arrived(aacarIdx, nullptr);
    return;
  }
  // Captured by value, because aacarIdx moves on once this car is dealt with.
  const int index = aacarIdx;
  aa->RequestAA<nlohmann::json>(CarAddress(index), [self = engine::Ref<RoleHall>(this), index](
                                                       Vantor::MyAAManager::Ptr<nlohmann::json> model) {
    RoleHall* showroom = self.get();
    // An answer is dropped if the showroom is gone or the chain has already passed this car, so no
    // car is handled twice.
    if (!showroom || showroom->aacarIdx != index) return;
    showroom->Arrived(index, model.get());
    // Arrived has moved the index on: after car 3 it is 4, and after car 6 it is 7, which ends the
    // chain.
    if (showroom->aacarIdx <= kLastLoadedCar) showroom->RequestNext();
  });
}

// Takes the outcome of one load, where a null model means failure, and moves the chain on in
// either case.
void RoleHall::Arrived(int index, const nlohmann::json* model) {
  engine::SceneObject* built = nullptr;
  if (!model) {
    engine::log::warn(kLog, "car model {} did not load; the showroom shows built-in car 0 for it", index);
  } else if (engine::SceneObject* shop = car_shop.get(); shop && buildModel) {
    built = buildModel(*model, *shop);
    if (!built) engine::log::warn(kLog, "car model {} could not be built; the showroom shows built-in car 0 for it", index);
  }
  if (built) {
    place(*built, index);
    // A new model stays hidden until ChangeCarShow picks it, so two cars are not seen at once.
    built->setActive(false);
  }
  // Indexed by car: a missing built-in model leaves a gap.
  if (cars.size() <= static_cast<size_t>(index)) cars.resize(static_cast<size_t>(index) + 1);
  cars[static_cast<size_t>(index)] = built;
  // This must precede the loadingDone test below, which reads it.
  aacarIdx = index + 1;
  // The check at the end of the chain also settles a gap: with two built-in models and car 2
  // wanted, nothing shows until the last load, then car 0 does.
  if (wanted_ == index || loadingDone()) ChangeCarShow(wanted_);
}

void RoleHall::ChangeCarShow(int index) {
  wanted_ = index;
  int shown = index;
  const bool tried = index >= 0 && static_cast<size_t>(index) < cars.size();
  // A slot that exists but is empty means the load was tried and failed, unlike an index past the
  // end.
  if (tried && !cars[static_cast<size_t>(index)]) shown = 0;  // its model did not load
  // No slot has index -1, so the loop hides every model.
  if (!tried) shown = -1;  // still loading, or no such car
  for (size_t i = 0; i < cars.size(); ++i) {
    if (engine::SceneObject* car = cars[i].get()) car->setActive(static_cast<int>(i) == shown);
  }
}

engine::SceneObject* RoleHall::shownModel() const {
  for (const auto& car : cars) {
    if (engine::SceneObject* model = car.get(); model && model->activeSelf()) return model;
  }
  return nullptr;
}

void RoleHall::SetCarState(HallCarState s) {
  ++setCount_;
  state = s;
  if (engine::SceneObject* shop = car_shop.get()) shop->setActive(true);
  if (engine::SceneObject* disc = circle.get()) disc->setActive(true);
  ApplyRotations();
  canmove = true;
}

void RoleHall::onUpdate() {
  // Only the timed turning stops here; a drag turns the table whatever canmove and the state are.
  if (!canmove || (state != HallCarState::music && state != HallCarState::shop)) return;
  // At 30 degrees a second, a frame of 0.02 s adds 0.6 degrees.
  const float step = speed_rotate * world().time().deltaTime();
  rotateY += step;
  // Both angles get the same step, so the disc keeps its starting offset of 88 degrees (234 - 146)
  // from the models.
  rotateYy += step;
  ApplyRotations();
}

void RoleHall::ApplyRotations() {
  if (engine::SceneObject* shop = car_shop.get()) shop->transform().setLocalEulerAngles({eulerX, rotateY, 0});
  if (engine::SceneObject* disc = circle.get()) disc->transform().setLocalEulerAngles({euler_circle_X, rotateYy, kDiscZ});
}

void RoleHall::OnDrag(engine::ui::PointerEventData& data) {
  const auto* input = world().service<engine::input::Input>();
  // The width is kept at 1 or more because it is a divisor; 540 stands in when there is no input
  // service.
  const float width = input ? static_cast<float>(std::max(1, input->windowSize().x)) : 540.0f;
  // Dragging right brings the side facing the camera to the right.
  const float turn = -data.delta.x / width * kDragDegreesPerScreen;
  // A drag of 270 pixels to the right in a window 540 wide gives a turn of -180 degrees.
  rotateY += turn;
  rotateYy += turn;
  ApplyRotations();
}
