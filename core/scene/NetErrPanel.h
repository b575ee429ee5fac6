#pragma once
// The network-error dialog of the loading screens. Its first child is the dialog body that pops
// in and out; "RetryBtn" closes it and, once the body has shrunk away, hides the whole panel
// (backdrop too) and restarts the loading sequence through EventEnum::LoadHall.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace Vantor {

class NetErrPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> RetryBtn;

  void OnEnter();
  void OnExit();

 protected:
  void onCreate() override;

 private:
  engine::SceneObject* body() const;
  engine::ui::CanvasGroup& group();
  void reportFailure();
};

}  // namespace Vantor
