#pragma once
// An angular shake of the transform it sits on: `cycleCount` sine swings of `cycleTime` each,
// decaying linearly unless `fixShake`, then the start pose comes back. Enabling starts it;
// Restart() starts over from the start pose (and enables a disabled one).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

class ScreeVibration : public engine::Behaviour {
 public:
  glm::vec3 angleShake{0.01f, 0.01f, 0};
  float cycleTime = 0.1f;
  int cycleCount = 0;
  bool fixShake = false;
  bool unscaleTime = false;
  bool bothDir = true;
  float fCycleCount = 1;
  bool autoDisable = true;
  float currentTime = 0;
  int curCycle = 0;
  glm::vec3 curAngleShake{0.0f};
  glm::vec3 startPosition{0.0f};
  glm::vec3 startAngles{0.0f};
  engine::Transform* myTransform = nullptr;

  [[nodiscard]] const glm::vec3& AngleShake() const { return angleShake; }
  void AngleShake(const glm::vec3& value) { angleShake = value; }

  void Restart();
  // A hit's shake: one cycle of `angle`, started over.
  void Shake(const glm::vec3& angle);

  // Nearest whole number of cycles, ties to even (2.5 runs 2, 3.5 runs 4).
  [[nodiscard]] static int RoundCycles(float cycles);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void resetCycles();
  void restorePose();
  void finish();
  bool recorded_ = false;
};
