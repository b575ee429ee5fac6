#pragma once
// The coin counter panel. Anim slides it in from the left while it widens to its full size;
// PosCoin is the world place of its coin icon, where the rating page's coins fly to. That place
// is read once and kept, so a coin flight started while the panel slides still lands where the
// icon first stood.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::ui {
class RectTransform;
}

class MoneyPar : public engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<engine::ui::RectTransform> rt;    // its own when unset
  float Yx = 0.0f;                              // shown anchored x
  float Qx = -140.0f;                           // hidden anchored x
  float Yy = 27.0f;                             // shown width
  float Qy = 167.0f;                            // hidden width
  glm::vec2 poscoin{0.0f};                      // the coin icon's place, once read
  engine::Ref<engine::ui::RectTransform> COIN;  // the coin icon

  [[nodiscard]] glm::vec3 PosCoin();
  void Anim();

 protected:
  void onCreate() override;

 private:
  engine::Tween slideX_;
  engine::Tween width_;
};
