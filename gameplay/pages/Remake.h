#pragma once
// The revive page after the last heart is lost (once the player has a scored run): revive at
// once with one heart, or give up (a loss). Early players get no give-up button; the others
// see it 1.8 s after the page opens.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

class Remake : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float tipnei = -10;
  static constexpr float tipwai = 100;
  static constexpr float kBackDelay = 1.8f;
  static constexpr float kResultDelay = 0.2f;

  engine::Ref<engine::ui::Button> adunlock;
  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::SceneObject> ReviveTip;
  engine::Ref<engine::SceneObject> Protect;
  engine::Ref<engine::ui::RectTransform> tipss;
  engine::Ref<engine::SceneObject> adss;
  engine::Ref<engine::SceneObject> backs;
  engine::Ref<engine::SceneObject> circles;
  engine::Ref<engine::ui::Image> circle;

  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void OnVideoRemake();
  void ResumeNowGame();
  void OnBack();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Tween backShow_;
};
