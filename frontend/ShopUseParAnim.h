#pragma once
// The shop's button area rising into place: on the shop's opening, on every ShopUseParAnim (the
// USE button or in-use mark changing) and when enabled, it drops by nei − wai and rises back to
// y = nei in 0.15 s. It hears the events from its creation until it is destroyed.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class ShopUseParAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kRiseSeconds = 0.15f;

  engine::Ref<engine::ui::RectTransform> rt;  // its own when unset
  float nei = 0.0f;                           // shown y
  float wai = -111.5f;                        // hidden y

  void OnOpen(const EventPayload& payload = {});
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onEnable() override { OnOpen(); }
  void onDestroy() override { RemoveEvent(); }

 private:
  engine::Tween rise_;
};
