/*
 * Passes the page's opening and closing on as slides, jumping to the hidden place before each
 * entrance.
 */
#include "frontend/HallChooseAnim.h"

void HallChooseAnim::OnOpen() {
  if (!enabled()) return;
  JumpHidden();
  SlideTo(Yx, -Yy);
}

void HallChooseAnim::OnClose() {
  if (!enabled()) return;
  SlideTo(Qx, -Qy);
}
