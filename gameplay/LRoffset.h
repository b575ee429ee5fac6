#pragma once
// The run's steering page: the shared steering slider on a panel that slides up from below
// (child 0) with its content (child 1) popping in. Confirm or close saves the offset, hands it
// to the car at once and goes back to the start page; the effects button goes to the effects
// page instead. The offset is read from the settings once, when the page is built.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "gameplay/SteeringSlider.h"

namespace engine::ui {
class RectTransform;
}

class LRoffset : public SteeringSlider, public IAREvent {
 public:
  static constexpr float kSlide = 160;
  static constexpr float kContentX = 41;  // the content's rest x
  static constexpr float kNudgeX = -31;   // where a confirm nudges it first
  static constexpr float kSeconds = 0.2f;

  engine::Ref<engine::ui::Button> close;
  engine::Ref<engine::ui::Button> openViCloseLr;
  // Opened from the effects page: the next opening skips the content's pop.
  bool isVi = false;

  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void Anim(const EventPayload& = {});
  void ChangeUI(const EventPayload& = {}) { SteeringSlider::ChangeUI(); }
  void CssIsChange(const EventPayload& = {}) { SteeringSlider::CssIsChange(); }
  void OnComfirm() override;

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDestroy() override { RemoveEvent(); }

 private:
  void OnOpenLR(const EventPayload& obj);
  [[nodiscard]] engine::ui::RectTransform* Part(size_t index) const;
};
