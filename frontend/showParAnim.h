#pragma once
// The shop's pair of arrows either side of its button area, left at LPOS and right at RPOS. From
// the first frame it holds the arrows' images; AnimJt leaves them as they are.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

namespace engine {
class Animator;
}
namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class showParAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RectTransform> jtl, jtr;
  engine::Ref<engine::ui::Image> L, R;  // the images of jtl and jtr, from the first frame
  glm::vec2 LPOS{-237.0f, 30.0f};
  glm::vec2 RPOS{237.0f, 30.0f};
  engine::Color oldColor{1.0f, 1.0f, 1.0f, 0.6f};
  engine::Ref<engine::Animator> anim;
  float animTime = 1.2f;

  void AnimJt() {}

 protected:
  void onStart() override;
};
