#pragma once
// The loading screen's progress bar with its watchdog. The bar creeps to 70 % over 10 s while
// loading runs and fills in 0.3 s when it is done; if loading has not finished 12 s after the
// panel became active (or after the error panel last opened), the error panel opens, the bar
// freezes and the loading routines of the current scene root stop until a retry.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Slider;
class Text;
class CanvasGroup;
}  // namespace engine::ui

namespace Vantor {

class NetErrPanel;

class LoadHallPanel : public engine::Behaviour {
 public:
  float waitTime = 0.0f;
  float waitTimeMax = 12.0f;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> loadValue;
  engine::TweenHandle tw;
  bool isPause = false;
  engine::Ref<NetErrPanel> neterrpanel;

  void OpenValue();
  void SetValue();
  void OnPause();
  void OpenNetErr();
  void NetErr(float t);
  void OnInit() { OpenValue(); }
  void UpdataUI();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  engine::ui::CanvasGroup& group();
};

}  // namespace Vantor
