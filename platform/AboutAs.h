#pragma once
// The terms-of-service and privacy-policy links: on its first frame the two buttons are wired
// to open their addresses in the system browser, through the SDK facade and the host.
//
// The addresses are settings, read at each tap (so a settings file can point them elsewhere):
//   "links.termsUrl"    (kTermsDefault)
//   "links.privacyUrl"  (kPrivacyDefault)
// An address that is not http or https is logged and not opened.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Button;
}

namespace Vantor {

class AboutAs : public engine::Behaviour {
 public:
  static constexpr std::string_view kTermsSetting = "links.termsUrl";
  static constexpr std::string_view kPrivacySetting = "links.privacyUrl";
  static constexpr std::string_view kTermsDefault = "https://lanebeat.example.org/terms";
  static constexpr std::string_view kPrivacyDefault = "https://lanebeat.example.org/privacy";

  engine::Ref<engine::ui::Button> serviceT;
  engine::Ref<engine::ui::Button> privacyP;

  // The address a tap opens now.
  [[nodiscard]] std::string TermsUrl() const;
  [[nodiscard]] std::string PrivacyUrl() const;

 protected:
  void onStart() override;
};

}  // namespace Vantor
