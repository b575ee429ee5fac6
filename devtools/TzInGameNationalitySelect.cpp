/*
 * Lets a tester choose the country and song list before the hall loads. onStart() finds the
 * widgets, applies the United States as the starting choice and connects the handlers. Each
 * dropdown change goes through Country() to choose(), which updates the config and the saved label
 * at once, while the song list waits in `dotStr` until OnConfirm() stores it.
 */
#include "devtools/TzInGameNationalitySelect.h"

#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <array>
#include <utility>

namespace TzTools {
namespace {

constexpr std::string_view kLog = "devtools";
constexpr TzInGameNationalitySelect::CountryCode kUnitedStates{"us", "US"};
// Keys are the dropdown's option texts and are compared whole, so "印度" (India) does not catch the
// longer "印度尼西亚" (Indonesia).
constexpr std::array<std::pair<std::string_view, TzInGameNationalitySelect::CountryCode>, 8> kCountries{{
    {"墨西哥", {"mx", "MX"}},
    {"菲律宾", {"ph", "PH"}},
    {"印度尼西亚", {"id", "ID"}},
    {"印度", {"in", "IN"}},
    {"法国", {"fr", "FR"}},
    {"泰国", {"th", "TH"}},
    {"巴西", {"br", "BR"}},
    {"越南", {"vn", "VN"}},
}};

// Gives null both when the path leads nowhere and when the object there lacks a T. Either is
// logged, and the callers test their Refs, so one missing widget does not stop the rest of the
// picker.
template <class T>
T* componentAt(engine::SceneObject& root, std::string_view path) {
  engine::SceneObject* found = root.find(path);
  T* component = found ? found->getComponent<T>() : nullptr;
  if (!component) engine::log::error(kLog, "country picker: nothing to work at \"{}\"", path);
  return component;
}

}  // namespace

TzInGameNationalitySelect::CountryCode TzInGameNationalitySelect::Country(std::string_view optionText) {
  for (const auto& [text, country] : kCountries) {
    if (text == optionText) return country;
  }
  return kUnitedStates;
}

void TzInGameNationalitySelect::onStart() {
  if (!isTestMode) return;
  world().markPersistent(object());
  dropdown_ = componentAt<engine::ui::Dropdown>(object(), "Canvas/Dropdown");
  confirm_ = componentAt<engine::ui::Button>(object(), "Canvas/button_ok");
  skipStart_ = componentAt<engine::ui::Button>(object(), "Canvas/button_nonew");
  skipStartText_ = componentAt<engine::ui::Text>(object(), "Canvas/button_nonew/Text");

  // Applied before the dropdown is touched, so confirming without picking anything still has a
  // country and a list behind it.
  choose(kUnitedStates);
  dotStr = "rc_musiclist_en";
  if (engine::ui::Dropdown* list = dropdown_.get()) {
    list->onValueChanged.addListener(*this, [this](int index) { OnCountryChanged(index); });
  }
  if (engine::ui::Button* ok = confirm_.get()) ok->onClick.addListener(*this, [this] { OnConfirm(); });
  if (engine::ui::Button* skip = skipStart_.get()) {
    // The skip button is offered to new players only; for others it is hidden and gets no handler.
    if (!ConfigCenter::Instance()->IsNewPlayer()) {
      skip->object().setActive(false);
    } else {
      skip->onClick.addListener(*this, [this] { OnSkipStart(); });
    }
  }
}

// Keeps three places in step: the config's country id, its label, and the label in the saved
// prefs.
void TzInGameNationalitySelect::choose(const CountryCode& country) {
  ConfigCenter& config = *ConfigCenter::Instance();
  config.country_ID(country.code);
  config.AALable = std::string(country.label);
  core::SavedPrefs::of(world()).setEncString(kLabelKey, country.label);
}

void TzInGameNationalitySelect::OnCountryChanged(int index) {
  const engine::ui::Dropdown* list = dropdown_.get();
  std::string_view text;
  // A missing dropdown or an index outside the options leaves the text empty, which Country()
  // answers with the United States.
  if (list && index >= 0 && static_cast<size_t>(index) < list->options().size()) {
    text = list->options()[static_cast<size_t>(index)].text;
  }
  const CountryCode country = Country(text);
  // The list name is built from the lower-case code: "泰国" gives "rc_musiclist_th".
  dotStr = "rc_musiclist_" + std::string(country.code);
  choose(country);
}

void TzInGameNationalitySelect::OnConfirm() {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  // Confirming the list that is already stored leaves the last won song alone.
  if (prefs.getEncString(kListKey, "") != dotStr) {
    // Another order list: the last won song belongs to the old one.
    prefs.setEncString(kOldWinKey, "");
    prefs.setEncString(kListKey, dotStr);
  }
  // Hides the children and leaves this object itself active.
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
  engine::log::info(kLog, "country picker: {} confirmed", dotStr);
  world().loadScene("LoadHall");
}

void TzInGameNationalitySelect::OnSkipStart() {
  ConfigCenter& config = *ConfigCenter::Instance();
  config.IsNewPlayer(false);
  config.Play_num(3);
  if (engine::ui::Text* text = skipStartText_.get()) text->setText("已设置跳过新手引导");
  if (engine::ui::Button* skip = skipStart_.get()) skip->object().setActive(false);
}

}  // namespace TzTools
