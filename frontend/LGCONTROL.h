#pragma once
// A light that runs round a small loop of six points, one leg of 0.7 s at a time, for as long
// as the object lives. It shows (white, alpha 1) only on the leg that starts at the first
// point; on every other leg it is clear.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine::ui {
class RectTransform;
}

class LGCONTROL : public engine::Behaviour {
 public:
  static constexpr float kLegSeconds = 0.7f;

  std::array<glm::vec2, 6> paths{};  // set on the first frame
  int targetIndex = 1;
  engine::Ref<engine::ui::RectTransform> rect;

 protected:
  void onStart() override;

 private:
  // The leg towards point `t`; on arrival the next one starts.
  void Leg(int t);
};
