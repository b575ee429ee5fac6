#pragma once
// One coin, of the finish rows or of a jump arc. Its collider stays off until the car is
// within 40 units ahead of it; the car picks it up once: a coin, a flying point to the HUD's
// coin icon (SkillCharged on arrival), and back to the pool 0.15 s later.
#include "core/EventCenter.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {
class Collider;
class MeshRenderer;
}

class CoinGameBox : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view Point1PoolName = "point1(Clone)";
  static constexpr std::string_view PLAYER = "Player";
  static constexpr float kArmDistance = 40;
  static constexpr float kPoolDelay = 0.15f;

  void Openbox(const EventPayload& obj);
  void OnPutInPool();
  void AddEvent() override;
  void RemoveEvent() override;
  // Picked up since it was last enabled.
  [[nodiscard]] bool taken() const { return taken_; }

  engine::Ref<engine::Collider> coinbox;
  engine::Ref<engine::SceneObject> coin;    // the HUD's coin icon
  engine::Ref<engine::SceneObject> canvas;  // the HUD canvas
  engine::Ref<engine::Camera> UIcamera;
  glm::vec2 localPoint{0.0f};
  std::string poin = "point1";  // flying-point template path
  engine::Ref<engine::SceneObject> goldcoin;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { RemoveEvent(); }
  void onUpdate() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  void flyPoint();
  // Far ahead, nothing happens until the car comes within reach or the coin moves, so its ZChange
  // entry sleeps until then.
  void sleepWhileFar(float coinZ);
  bool listening_ = false;
  EventCenter::Ticket zChangeTicket_ = 0;
  bool taken_ = false;
  // The coin's model, whose turns are kept while no camera draws it (see onUpdate).
  engine::Ref<engine::MeshRenderer> model_;
  int turnsOwed_ = 0;
};
