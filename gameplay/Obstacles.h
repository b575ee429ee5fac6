#pragma once
// The road obstacles: the machine that holds the car (Mashion), the swinging hammer
// (SwingingBallTest), the windmill, and small helpers (MyRotate, EffectPlay, MoveRoadBlock).
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class ParticleSystem;
}

class Mashion : public engine::Behaviour {
 public:
  static constexpr float animSpeed = 0.25f;
  static constexpr float _shakeRange = 0.1f;
  // The box is off while the cycle is strictly between these.
  static constexpr float kBoxOffFrom = 0.225f;
  static constexpr float kBoxOffTo = 0.7f;
  static constexpr float kEffectAt = 0.7853717f;

  [[nodiscard]] static bool BoxOnAt(float cycle) { return !(cycle > kBoxOffFrom && cycle < kBoxOffTo); }
  // Volume of its sound at distance d from the car.
  [[nodiscard]] static float VolumeAt(float d) { return d <= 30 ? 1 - 0.03333f * d : 0; }

  engine::AnimationCurve _YCurve;
  engine::AnimationCurve _ShakeCurve;
  float y_begin = 0;
  float x_begin = 0;
  engine::Ref<engine::Collider> box;
  engine::Ref<engine::AudioSource> _source;
  engine::Ref<engine::ParticleSystem> eff;
  bool canEff = true;
  float timeCount = 0;
  bool canColli = true;  // false once it has hit since it was enabled

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  // Lets the car go when this machine holds it.
  void release();
  bool holding_ = false;
};

class SwingingBallTest final : public engine::Behaviour {
 public:
  static constexpr float swing_speed = 0.3f;
  static constexpr float angle = 45;

  // `dis_time`: seconds the car needs to reach the hammer; `block_Idx`: the mapped lane.
  void Init(float dis_time, int block_Idx);
  // The swing phase the hammer has when the car arrives, for a mapped lane.
  [[nodiscard]] static float PhaseAtArrival(int block_Idx);
  // The pivot's turn about z (degrees) `seconds` of swinging from now.
  [[nodiscard]] float AngleAfter(float seconds) const;

  engine::AnimationCurve swing_curve;
  float anim_time = 0;
  float target_angle_Z = 0;
  bool canswing = false;

 protected:
  void onUpdate() override;
  void onTriggerEnter(const engine::Contact& other) override;
};

class TestWindMill : public engine::Behaviour {
 protected:
  void onCollisionEnter(const engine::Contact& other) override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  void touched(const engine::Contact& other);
};

class MyRotate : public engine::Behaviour {
 public:
  float rotateX = 0;
  float rotateY = 0;
  float rotateZ = 0;
  bool useTimeScale = true;

 protected:
  void onUpdate() override;
};

class EffectPlay : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> source;

 protected:
  void onTriggerEnter(const engine::Contact& other) override;
};

// A marker with no behaviour.
class MoveRoadBlock : public engine::Behaviour {};
