#pragma once
// The look of an on/off toggle: on shows the child "Image2" and the `CHO` background, off
// shows the child "Image" and the `noCHO` background (the image of the child "Background").
// The look follows value changes only; at creation it stays as the scene set it.
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class ToggleGame : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::SceneObject> choose;
  engine::Ref<engine::SceneObject> nochoose;
  engine::Ref<engine::ui::Image> back;
  std::shared_ptr<const engine::render::Sprite> CHO;    // background when on
  std::shared_ptr<const engine::render::Sprite> noCHO;  // background when off

 protected:
  void onCreate() override;

 private:
  void OnValueChanged(bool isOn);
};
