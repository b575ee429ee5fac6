#pragma once
// What the hall's edge slides share: a panel whose left and right edges (offsetMin.x and
// offsetMax.x) slide between a shown place (left edge Yx, right edge -Yy) and a hidden one
// (Qx, -Qy) in kSlideSeconds, on the song page's open and close events. It hears them from its
// creation until it is destroyed; a new slide replaces one still running.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class EdgeSlideAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<engine::ui::RectTransform> rt;  // its own when unset
  float Yx;
  float Qx;
  float Yy;
  float Qy;

  void OnOpenEvent(const EventPayload& payload);
  void OnCloseEvent(const EventPayload& payload);
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  EdgeSlideAnim(float yx, float qx, float yy, float qy) : Yx(yx), Qx(qx), Yy(yy), Qy(qy) {}
  virtual void OnOpen() = 0;
  virtual void OnClose() = 0;

  void onCreate() override;
  void onEnable() override { OnOpen(); }
  void onDestroy() override { RemoveEvent(); }

  // Both edges move by the hidden place's distance from the shown one.
  void JumpHidden();
  void SlideTo(float left, float right);

 private:
  engine::Tween left_;
  engine::Tween right_;
};
