#pragma once
// A hall button that slides in by its edges: only its first opening starts from the hidden
// place; later openings slide from wherever it is. The song page's close slides it out.
#include "frontend/EdgeSlideAnim.h"

class HallCBtnAnim : public EdgeSlideAnim {
 public:
  HallCBtnAnim() : EdgeSlideAnim(5.041977f, -113.679f, 283.6001f, 402.321f) {}
  bool isnew = false;  // set by the first opening

 protected:
  void OnOpen() override;
  void OnClose() override;
};
