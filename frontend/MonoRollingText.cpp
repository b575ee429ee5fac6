/*
 * Places a text in its window once its width is known, then moves it left on each update while
 * rolling. CalculatePos also sets the wrap limits onUpdate uses for a text that is too wide.
 */
#include "frontend/MonoRollingText.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

void MonoRollingText::CalculatePos() {
  if (!ViewRect || !TextRect) return;
  const float text = TextRect->sizeDelta().x;
  const float view = ViewRect->sizeDelta().x;
  if (text < 1) return;  // not laid out yet: try again next frame
  hasBeenCalculatePos = true;
  glm::vec2 at = TextRect->anchoredPosition();
  if (view >= text) {
    switch (beginPosEnum) {
      case RollingTextBeginPosEnum::LeftEdge: at.x = -view / 2; break;
      case RollingTextBeginPosEnum::RightEdge: at.x = view / 2 - text / 2; break;
      case RollingTextBeginPosEnum::Mid: at.x = -text / 2; break;
      case RollingTextBeginPosEnum::FirstPlace: break;
    }
  } else {
    // For a view of 200 and a text of 300 the text starts at -100, runs to -510 and re-enters at
    // 100.
    at.x = -view / 2;
    xLeft = -text - view - 10;
    xRight = view / 2;
  }
  TextRect->setAnchoredPosition(at);
}

void MonoRollingText::StopRolling(bool isFirstPos) {
  isRolling_ = false;
  // Without the flag the text stays where it stopped.
  if (isFirstPos) CalculatePos();
}

void MonoRollingText::onUpdate() {
  if (!hasBeenCalculatePos) CalculatePos();
  if (!isRolling_ || !ViewRect || !TextRect || TextRect->sizeDelta().x <= ViewRect->sizeDelta().x) return;
  glm::vec2 at = TextRect->anchoredPosition();
  at.x -= rollSpeed * world().time().deltaTime();
  if (at.x < xLeft) at.x = xRight;
  TextRect->setAnchoredPosition(at);
}
