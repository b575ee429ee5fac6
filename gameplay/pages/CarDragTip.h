#pragma once
// The drag-off hint the car shows while a road machine holds it: the two arrows and the text
// fade and grow in, and the arrows' texture slides sideways (the offset of the shared arrow
// material's "_MainTex", which the arrows draw with) until the car moves again.
//
// The scene gives it its canvas group and the children "arrowL", "arrowR" (raw images) and
// "TextTip" (text), and the arrow material.
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace engine::ui {
class CanvasGroup;
class RawImage;
class Text;
}  // namespace engine::ui

class CarDragTip : public engine::Behaviour {
 public:
  static constexpr std::string_view MAT_TEXTURE_KEY = "_MainTex";
  static constexpr float kFadeTime = 0.2f;

  std::shared_ptr<engine::render::Material> mat_tip_arraw;
  engine::Ref<engine::ui::RawImage> arrowL;
  engine::Ref<engine::ui::RawImage> arrowR;
  engine::Ref<engine::ui::Text> textTip;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool isMoveOff = false;
  glm::vec2 targetV2{0};
  float move_speed = 0.5f;  // texture offset units a second

  void OpenMatOffMove();
  void CloseMatOffMove();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // The arrows draw the material's texture through its offset and scale.
  void showMaterial();
};
