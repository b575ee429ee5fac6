#pragma once
// The block bodies: their looks (the hub's materials by BlockStyle), their reset and return
// to the pool, and the sweep of the moving block.
#include "core/BlockStyle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"

#include <glm/vec3.hpp>
#include <string_view>

// Gives each object the hub's material of `style` (other looks leave them as they are).
void ApplyBlockLook(BlockStyle style, std::initializer_list<engine::SceneObject*> parts);

class lightBlock : public engine::Behaviour {
 public:
  static constexpr std::string_view PLAYER = "Player";
  static inline const glm::vec3 sca{1.5f, 1.5f, 1.5f};

  void InitStyle(BlockStyle style);
  void IsPutPool();

  engine::Ref<engine::SceneObject> cubeL;
  engine::Ref<engine::SceneObject> cubeR;
  engine::Ref<engine::SceneObject> Tlight;
  bool isResCombo = true;
  glm::vec3 oldPosL{0, 0.3f, 0};
};

class LRMoveBlock : public engine::Behaviour {
 public:
  static constexpr float speedX = 3.7f;
  static inline const glm::vec3 sca{1.5f, 1.5f, 1.5f};

  // `c` is the road sample at the note; `direction` the first sweep direction (-1 or 1).
  void InitStyle(BlockStyle style, const engine::SplineSample& c, float direction);
  void IsPutPool();
  [[nodiscard]] engine::SceneObject& Parent();

  engine::Ref<engine::SceneObject> cubeL;
  engine::Ref<engine::SceneObject> cubeR;
  engine::Ref<engine::SceneObject> Tlight;
  bool isResCombo = true;
  glm::vec3 oldPosL{0};
  glm::vec3 oldPosR{0};
  float roadNumHalfmin = 3;
  float roadNumHalfMax = 3;
  float factor = -1;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::SceneObject> parent_;
};

class heavyBlock : public engine::Behaviour {
 public:
  static constexpr std::string_view PLAYER = "Player";
  static inline const glm::vec3 sca{1.5f, 1.5f, 1.5f};
  static inline const glm::vec3 l11{0.56f, -0.97f, 0};
  static inline const glm::vec3 l22{-0.56f, -0.97f, 0};
  static inline const glm::vec3 LRPOS{0, 0.3f, 0};

  void InitStyle(BlockStyle style);
  void IsPutPool();
  // Hit feedback of a heavy block: at most once per 0.5 s for both halves together.
  [[nodiscard]] bool TakeSoundSlot();
  [[nodiscard]] bool TakeVibrationSlot();

  engine::Ref<engine::SceneObject> light1;
  engine::Ref<engine::SceneObject> light2;
  engine::Ref<engine::SceneObject> L1;
  engine::Ref<engine::SceneObject> L2;
  engine::Ref<engine::SceneObject> ligoneL;
  engine::Ref<engine::SceneObject> ligoneR;
  engine::Ref<engine::SceneObject> ligtwoL;
  engine::Ref<engine::SceneObject> ligtwoR;
  engine::Ref<engine::SceneObject> Textruelightl;
  engine::Ref<engine::SceneObject> Textruelightr;
  bool isCanPlay = true;
  bool isCanVib = true;
  // False once the block went to the pool, until the spawner sets it up again: a half's late
  // break never returns it a second time.
  bool inPlay = false;

 protected:
  void onEnable() override;
  void onDisable() override;
};
