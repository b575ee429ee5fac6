#pragma once
// The start page's swinging swipe hint and the first-drag detector: the first moving touch
// after the start page has opened starts the run, or, in the revive form, gives back one heart
// and resumes it.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class tips : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kSwing = 80;

  bool isClose = false;
  bool isNewPlyer = false;
  bool isRevive = false;
  bool NoSpineAnim = false;
  engine::Ref<engine::ui::Text> tipText;          // "TryAgin" in the revive form
  engine::Ref<engine::ui::RectTransform> swinger;  // the hand that swings

  // One swing by `offsetX` and back; the next swings the other way.
  void Tips(float offsetX);
  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  void resumeWithOneHeart();
};
