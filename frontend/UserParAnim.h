#pragma once
// A panel that slides in sideways: on the song page's opening (and on HomeUsePar, and when
// enabled) it jumps to x = xXoffset and slides to xX; on the page's close it slides to
// xXoffset - xX. It hears the events from its creation until it is destroyed.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

class UserParAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<engine::ui::RectTransform> rt;  // its own when unset
  float xX = 0.0f;
  float xXoffset = 100.0f;
  bool isnew = false;  // not used

  void OnOpen(const EventPayload& payload = {});
  void OnClose(const EventPayload& payload = {});
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onEnable() override { OnOpen(); }
  void onDestroy() override { RemoveEvent(); }

 private:
  void SlideTo(float x);
  engine::Tween slide_;
};
