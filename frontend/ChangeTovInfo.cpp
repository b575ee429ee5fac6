/*
 * The three public switches all go through Show, which sets the logo and then turns each variant's
 * pair of lines on or off, so a switch does not depend on what was shown before.
 */
#include "frontend/ChangeTovInfo.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

#include <initializer_list>

void ChangeTovInfo::ChangeToTRBA() { Show(Variant::TRBA, TRBA_logo); }
void ChangeTovInfo::ChangeTRBA() { Show(Variant::PLNQ, PLNQ_logo); }
void ChangeTovInfo::ChangeGMHKE() { Show(Variant::GMHKE, nullptr); }

void ChangeTovInfo::Show(Variant shown, const std::shared_ptr<const engine::render::Sprite>& logo) {
  if (engine::ui::Image* image = LogoImage.get()) {
    image->object().setActive(shown != Variant::GMHKE);
    // Without a sprite the image keeps the one it had.
    if (logo) image->setSprite(logo);
  }
  const auto showLines = [](bool on, std::initializer_list<engine::SceneObject*> lines) {
    for (engine::SceneObject* line : lines) {
      if (line) line->setActive(on);
    }
  };
  showLines(shown == Variant::PLNQ, {PLNQ_DJH.get(), PLNQ_ZZR.get()});
  showLines(shown == Variant::TRBA, {TRBA_DJH.get(), TRBA_ZZR.get()});
  showLines(shown == Variant::GMHKE, {GMHKE_DJH.get(), GMHKE_ZZR.get()});
}
