#pragma once
// A run with the car on the straight test road: the run fixture's managers, a canvas, the
// camera, and the car as the Game scene builds it.
#include "engine/graphics/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/PointerHandleEvent.h"
#include "gameplay/Role.h"
#include "scenes/game/CarTemplates.h"
#include "tests/gameplay/RunFixture.h"

namespace gameplay_testing {

// Keeps every payload of the topics it is made to hear.
struct Heard : engine::Behaviour {
  std::vector<EventPayload> payloads;
  void on(const EventPayload& p) { payloads.push_back(p); }
  [[nodiscard]] size_t count() const { return payloads.size(); }
  template <class T>
  [[nodiscard]] std::vector<T> values() const {
    std::vector<T> out;
    for (const EventPayload& p : payloads) {
      if (const T* v = p.get<T>()) out.push_back(*v);
    }
    return out;
  }
};

class CarFixture : public RunFixture {
 protected:
  CarFixture() {
    engine::SceneObject& camera = world().createObject("Main Camera");
    camera.addComponent<engine::Camera>();
    canvas = &engine::ui::createCanvas(world(), "Canvas");
    scenes::game::registerCarTemplates(world());
    role = &scenes::game::addCar(world(), *canvas);
    frame();
  }

  // A drag of `pixels` sideways on the car's touch area (the screen is 540 wide).
  void drag(float pixels) {
    engine::ui::PointerEventData data;
    data.delta = {pixels, 0};
    role->event_handle->OnDrag(data);
  }
  // What the start hint does on its first drag.
  void hintStarts() { role->PlayerS(); }
  // Starts the run and waits out the one-second camera move.
  void startCar() {
    hintStarts();
    runFor(1.05);
    ASSERT_TRUE(role->isGame);
  }
  Heard& hear(EventEnum topic) {
    auto& heard = world().createObject("heard").addComponent<Heard>();
    EventCenter::AddListener(topic, {&heard, &Heard::on});
    return heard;
  }
  [[nodiscard]] float bodyX() const { return role->tran_child->transform().localPosition().x; }
  [[nodiscard]] float carZ() const { return role->transform().position().z; }

  engine::SceneObject* canvas = nullptr;
  Role* role = nullptr;
};

}  // namespace gameplay_testing
