#pragma once
// A marquee for one text: a text wider than its window scrolls left while rolling and wraps
// round; a text that fits stays at its begin place.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}

enum class RollingTextBeginPosEnum { LeftEdge = 0, RightEdge = 1, Mid = 2, FirstPlace = 3 };

class MonoRollingText : public engine::Behaviour {
 public:
  void BeginRolling() { isRolling_ = true; }
  void StopRolling(bool isFirstPos);
  void CalculatePos();
  [[nodiscard]] bool isRolling() const { return isRolling_; }
  [[nodiscard]] bool Calculated() const { return hasBeenCalculatePos; }

  engine::Ref<engine::ui::RectTransform> ViewRect;
  engine::Ref<engine::ui::RectTransform> TextRect;
  float rollSpeed = 2;
  RollingTextBeginPosEnum beginPosEnum = RollingTextBeginPosEnum::LeftEdge;

 protected:
  void onUpdate() override;

 private:
  bool hasBeenCalculatePos = false;
  bool isRolling_ = false;
  float xLeft = 0;
  float xRight = 0;
};
