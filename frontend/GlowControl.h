#pragma once
// A glow that swells and fades for as long as it is enabled: the "_Glow" strength of its image's
// own material goes 1 → maxV → minV → maxV …, 1.15 s a leg. Each enabling starts one chain and
// replaces the one before it, so a page shown twice never glows at two paces.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine::render {
class Material;
}
namespace engine::ui {
class Image;
}

class GlowControl : public engine::Behaviour {
 public:
  static constexpr float kLegSeconds = 1.15f;
  static constexpr const char* kGlow = "_Glow";

  engine::Ref<engine::ui::Image> image;              // its own
  std::shared_ptr<engine::render::Material> imgMat;  // the image's, made its own at creation
  float maxV = 1.1f;
  float minV = 0.0f;
  bool isGlow = false;

  void GlowConAnim(float V);

 protected:
  void onCreate() override;
  void onEnable() override;

 private:
  engine::Tween leg_;
};
