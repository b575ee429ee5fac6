#pragma once
// Rings round a disc: the ring holder (the parent of `one`) turns slowly every frame while
// isGame, and Anim spins each arc of `imgs` to a random angle and grows or shrinks it to a random
// share of its circle (0.75 to 1) over time × 10 s. A new Anim is taken only 5 s after the last
// one began. Instance is the one of the scene, valid while it lives.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine::ui {
class Image;
}

class WmAnim : public engine::Behaviour {
 public:
  static constexpr float kTurnPerFrame = 0.1f;  // degrees
  static constexpr float kAnimLock = 5.0f;      // seconds

  static WmAnim* Instance;

  engine::Ref<engine::SceneObject> five, four, three, two, one;  // the rings, outermost first
  engine::Ref<engine::ui::Image> fiveImg;
  std::vector<engine::Ref<engine::ui::Image>> imgs;
  float time = 0.1f;
  bool isGame = false;
  bool isAnim = false;

  void Anim();
  void AnimUpdata();
  void OpenAnim() { isAnim = false; }

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  std::mt19937_64 random_;
};
