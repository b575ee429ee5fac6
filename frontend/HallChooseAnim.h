#pragma once
// The song page's tab bar: each time the page opens (and when enabled) it jumps to its hidden
// place and slides in; when the page closes it slides out. While disabled it ignores both.
#include "frontend/EdgeSlideAnim.h"

class HallChooseAnim : public EdgeSlideAnim {
 public:
  HallChooseAnim() : EdgeSlideAnim(0.0f, -320.0f, 0.0f, 320.0f) {}
  bool isnew = false;  // not used

 protected:
  void OnOpen() override;
  void OnClose() override;
};
