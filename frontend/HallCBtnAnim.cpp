/*
 * Turns the open and close calls into slides, with isnew remembering that the hidden start was
 * used.
 */
#include "frontend/HallCBtnAnim.h"

void HallCBtnAnim::OnOpen() {
  if (!isnew) {
    isnew = true;
    JumpHidden();
  }
  SlideTo(Yx, -Yy);
}

void HallCBtnAnim::OnClose() { SlideTo(Qx, -Qy); }
