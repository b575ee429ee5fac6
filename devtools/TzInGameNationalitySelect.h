#pragma once
// The developer country picker of the boot scene. In test mode the boot leaves "LoadHall" to
// it: it starts the player in the United States, and a tester picks a country in its dropdown
// (which sets the content region and the song-order list), may skip the new-player start, and
// confirms, which forgets the last won song when the order list changed, hides the picker and
// loads "LoadHall". Out of test mode it does nothing.
//
// Its children, found by path: "Canvas/Dropdown", "Canvas/button_ok", "Canvas/button_nonew"
// and "Canvas/button_nonew/Text". The dropdown's option texts name the countries (Country()).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class Dropdown;
class Text;
}  // namespace engine::ui

namespace TzTools {

class TzInGameNationalitySelect : public engine::Behaviour {
 public:
  struct CountryCode {
    std::string_view code;   // "id"
    std::string_view label;  // "ID"
  };
  // The country of a dropdown option text; any text not in the table is the United States.
  [[nodiscard]] static CountryCode Country(std::string_view optionText);

  static constexpr std::string_view kListKey = "listtablekey";
  static constexpr std::string_view kOldWinKey = "old_win_id";
  static constexpr std::string_view kLabelKey = "AALable";

  bool isTestMode = false;
  std::string dotStr = "rc_musiclist_en";

  void OnCountryChanged(int index);
  void OnConfirm();
  void OnSkipStart();

 protected:
  // After the boot root's start, so the managers are made in the boot's order.
  void onStart() override;

 private:
  void choose(const CountryCode& country);

  engine::Ref<engine::ui::Dropdown> dropdown_;
  engine::Ref<engine::ui::Button> confirm_;
  engine::Ref<engine::ui::Button> skipStart_;
  engine::Ref<engine::ui::Text> skipStartText_;
};

}  // namespace TzTools
