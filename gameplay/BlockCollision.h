#pragma once
// Hit and miss of one block half. The car calls OnAnimPlay for a block in front of it; a
// block the car has passed by more than 3 units without a hit is missed and breaks the combo.
// Exactly one of lparent, lrparent, hparent names the block's body.
#include "core/EventCenter.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec3.hpp>
#include <array>
#include <string_view>

class heavyBlock;
// One half's flight in the break.
struct BreakPlan {
  glm::vec3 start{0};
  float dx = 0;
  float rise = 0;
  float fromZ = 0;
  float toZ = 0;
};
class lightBlock;
class LRMoveBlock;
namespace engine {
class ParticleSystem;
}

class BlockCollision : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float TweenrTime = 0.5f;
  static constexpr std::string_view PointPoolName = "point(Clone)";
  static constexpr std::string_view Point1PoolName = "point1(Clone)";
  static constexpr std::string_view MCNAME = "Main Camera";
  static constexpr std::string_view ANIMDAJI = "daji";
  static constexpr int HitNum = 1;
  // How far the car may pass a block before it counts as missed.
  static constexpr float kMissDistance = 3;

  void OnAnimPlay();
  void CheckCombo(const EventPayload& obj);
  void SetLowEff();

  void AddEvent() override;
  void RemoveEvent() override;

  engine::Ref<engine::SceneObject> child1;
  engine::Ref<engine::SceneObject> child2;
  engine::Ref<engine::ParticleSystem> daji;
  engine::Ref<engine::ParticleSystem> dajiLow;
  engine::Ref<engine::SceneObject> TextureLight;
  engine::Ref<lightBlock> lparent;
  engine::Ref<LRMoveBlock> lrparent;
  engine::Ref<heavyBlock> hparent;
  engine::Ref<BlockCollision> bro;
  bool isanim = false;
  bool isCanPlay = true;
  bool islow = false;
  bool isNoEff = false;
  glm::vec3 angleShake{0.03f, 0.03f, 0};

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  void feedback();
  void score();
  void breakApart();
  void returnBlock();
  // Once the half has scored or been missed, CheckCombo has nothing to do until the block comes
  // out of the pool again (onEnable), so its ZChange entry sleeps meanwhile.
  void setDone();
  // Until the car has passed it, CheckCombo has nothing to do while the block stands where it is.
  void sleepWhileAhead(float blockZ);

  EventCenter::Ticket zChangeTicket_ = 0;

  float breakTime_ = -1;  // seconds into the break, -1 when not breaking
  std::array<BreakPlan, 2> halves_{};
};
