#pragma once
// The bomb: boomParent picks one of its three looks; BoomCollider costs a hit point on the
// car's touch (nothing during the skill), and every bomb is cleared ahead of a death.
#include "core/BlockStyle.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>
#include <string_view>

class BoomCollider : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view PLAYER = "Player";
  static constexpr std::string_view MCNAME = "Main Camera";
  static constexpr std::string_view DIE = "die";
  // Bombs this far behind the car or more stay on the road at a death.
  static constexpr float kClearBehind = 80;

  // Set-up by boomParent.Init.
  void Reset(bool rotate);
  void OnClearBoom(const EventPayload& obj);
  void AddEvent() override;
  void RemoveEvent() override;
  [[nodiscard]] engine::SceneObject& Root() const;

  bool isRotate = false;
  bool isTrig = false;
  int indexCount = 0;
  glm::vec3 angleShake{0.1f, 0, 0};
  engine::Ref<engine::SceneObject> mesh;  // the visible body, hidden once touched

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onDestroy() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  void shakeCamera();
};

class boomParent : public engine::Behaviour {
 public:
  void Init(BlockStyle style);
};

// The car enters it: the skill ends.
class smallPlayerBox : public engine::Behaviour {
 protected:
  void onTriggerEnter(const engine::Contact& other) override;
};
// On the objects of "startHigh" / "endHigh" notes: the car's entry hides them.
class StartHighCollider : public engine::Behaviour {
 protected:
  void onTriggerEnter(const engine::Contact& other) override;
};
class EndHighCollider : public engine::Behaviour {
 protected:
  void onTriggerEnter(const engine::Contact& other) override;
};
