#pragma once
// The hub of the "Hall" scene: prepares the hall on its first frame (time scale, one finger,
// no banner, the rate-for-coins popup, the new-day mark, the pages and the showroom) and hands
// other hall behaviours the scene's main objects. Instance() is valid inside the Hall scene only.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace engine {
class Animator;
}
namespace Vantor {
class ShopShow;
class WXJiangli;
}  // namespace Vantor
class LevelChoose;
class RoleHall;
class UIMain;

class HallCNManager : public engine::Behaviour {
 public:
  static constexpr std::string_view JT = "jt";
  static constexpr float kPopupSeconds = 0.15f;

  // Set by the scene.
  engine::Ref<Vantor::ShopShow> shopshow;
  engine::Ref<engine::SceneObject> ti;  // the new-day mark
  engine::Ref<UIMain> uimain;
  engine::Ref<LevelChoose> levelChoose;
  engine::Ref<RoleHall> roleHall;
  engine::Ref<Vantor::WXJiangli> wxJiangli;
  engine::Ref<engine::Animator> jt1;
  engine::Ref<engine::Animator> jt2;

  [[nodiscard]] static HallCNManager* Instance() { return instance_.get(); }

  void UpdataAnim();
  // The rate-for-coins rule: not yet rated, and the first or at least the third run.
  [[nodiscard]] static bool ShowsRatePopup(bool torating, int playNum) { return !torating && (playNum == 1 || playNum >= 3); }

 protected:
  void onCreate() override { instance_ = this; }
  void onStart() override;

 private:
  static inline engine::Ref<HallCNManager> instance_;
};
