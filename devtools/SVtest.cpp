/*
 * Pushes the button's settings into the linked shake and restarts it last, once they are in place.
 */
#include "devtools/SVtest.h"

#include "gameplay/ScreeVibration.h"

void SVtest::BtnCB() {
  ScreeVibration* shake = sv.get();
  if (!shake) return;
  shake->AngleShake(JIAODU);
  shake->cycleTime = ZHOUQI;
  shake->fCycleCount = static_cast<float>(CISHU);
  shake->fixShake = FUDU;
  shake->bothDir = shuangxiang;
  shake->autoDisable = zidong;
  shake->Restart();
}
