#pragma once
// The publisher lines on screen: a logo and, per publisher variant (PLNQ, TRBA, GMHKE), a
// registration-number line (_DJH) and a rights-holder line (_ZZR). Each switch shows one variant
// and hides the other two; the GMHKE variant has no logo.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

class ChangeTovInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> LogoImage;
  engine::Ref<engine::SceneObject> PLNQ_DJH, PLNQ_ZZR;
  std::shared_ptr<const engine::render::Sprite> PLNQ_logo;
  engine::Ref<engine::SceneObject> TRBA_DJH, TRBA_ZZR;
  std::shared_ptr<const engine::render::Sprite> TRBA_logo;
  engine::Ref<engine::SceneObject> GMHKE_DJH, GMHKE_ZZR;

  void ChangeToTRBA();  // the TRBA lines and logo
  void ChangeTRBA();    // the PLNQ lines and logo
  void ChangeGMHKE();   // the GMHKE lines, no logo

 private:
  enum class Variant { PLNQ, TRBA, GMHKE };
  void Show(Variant shown, const std::shared_ptr<const engine::render::Sprite>& logo);
};
