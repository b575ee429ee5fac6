#pragma once
// A score panel that slides in to its shown x (`xX`) when enabled and out to `wai` when the
// result screen is left (EventEnum::CloseResult).
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}

class ResultScoreAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kInTime = 0.6f;
  static constexpr float kOutTime = 0.3f;

  engine::Ref<engine::ui::RectTransform> rt;  // its own when unset
  float xX = 0;
  float wai = -158;

  void Anim();
  void OnClose(const EventPayload& payload);
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override { AddEvent(); }
  void onEnable() override { Anim(); }
  void onDestroy() override { RemoveEvent(); }
};
