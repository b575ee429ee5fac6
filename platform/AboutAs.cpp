/*
 * Wires up to two link buttons so that a tap looks up its address in the world's settings and
 * hands it to the SDK facade.
 */
#include "platform/AboutAs.h"

#include "engine/app/Settings.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "platform/QuenorSdk.h"

namespace Vantor {

std::string AboutAs::TermsUrl() const {
  return world().settings().getString(kTermsSetting, kTermsDefault);
}

std::string AboutAs::PrivacyUrl() const {
  return world().settings().getString(kPrivacySetting, kPrivacyDefault);
}

void AboutAs::onStart() {
  // Each button is checked on its own, so a page with only one of them set still gets that link.
  if (engine::ui::Button* b = serviceT.get()) b->onClick.addListener(*this, [this] { Quenor::QuenorSdk::OpenURL(TermsUrl()); });
  if (engine::ui::Button* b = privacyP.get()) {
    b->onClick.addListener(*this, [this] { Quenor::QuenorSdk::OpenURL(PrivacyUrl()); });
  }
}

}  // namespace Vantor
