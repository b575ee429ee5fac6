/*
 * Keeps one steering offset in step with a slider, a label and three check marks. A preset sets
 * the offset and pushes it out through ChangeUI, while a slider change comes in through
 * OnChangeValue, which derives the offset and picks the mark. InitSlider loads the saved offset
 * without drawing it, so ChangeUI has to follow before the widgets show it.
 */
#include "gameplay/SteeringSlider.h"

#include "core/ConfigCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/DiVudAdedure.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
constexpr std::array<float, 3> kPresets{-12, 0, 12};
// Shares its indexes with kPresets. Each text must be exactly what ShortText gives for that value,
// or the preset would not be recognised.
constexpr std::array<std::string_view, 3> kPresetTexts{"-12", "0", "12"};
}  // namespace

std::string SteeringSlider::ValueText(float offset) { return fmt::format("{:.2f}", offset + kRange / 2); }

std::string SteeringSlider::ShortText(float value) {
  if (value == 0.0f) value = 0.0f;  // "-0" reads as the middle
  std::array<char, 32> buffer{};
  // Without a precision, to_chars writes the shortest text that reads back as the same float.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

int SteeringSlider::PresetOf(float offset) {
  const std::string shown = ShortText(offset);
  for (size_t i = 0; i < kPresetTexts.size(); ++i) {
    if (shown == kPresetTexts[i]) return static_cast<int>(i);
  }
  return -1;
}

float SteeringSlider::SavedOffset() {
  ConfigCenter* config = ConfigCenter::Instance();
  const float saved = config ? config->Rl_speed_offset() : 0.0f;
  // The finite test comes first because clamp would pass a NaN through. An infinity also becomes
  // 0, not an end of the range.
  const float used = std::isfinite(saved) ? std::clamp(saved, -kRange / 2, kRange / 2) : 0.0f;
  if (used != saved) engine::log::warn("steering", "saved steering offset {} is out of range; {} used", saved, used);
  return used;
}

void SteeringSlider::BindConfirmAndSlider() {
  if (engine::ui::Button* b = comfirm.get()) b->onClick.addListener(*this, [this] { OnComfirm(); });
  if (engine::ui::Slider* s = valueC.get()) s->onValueChanged.addListener(*this, [this](float v) { OnChangeValue(v); });
}

void SteeringSlider::InitSlider() {
  // The order must match btn, css and kPresets: low, middle, high.
  const std::array<void (SteeringSlider::*)(), 3> handlers{&SteeringSlider::OnLow, &SteeringSlider::OnMiddle,
                                                          &SteeringSlider::OnHigh};
  for (size_t i = 0; i < btn.size(); ++i) {
    engine::ui::Button* b = btn[i].get();
    if (!b) continue;
    // Clearing first keeps a repeated InitSlider from running a handler twice for one click.
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this, handler = handlers[i]] { (this->*handler)(); });
  }
  offset = SavedOffset();
}

void SteeringSlider::ChangeUI() {
  // The slider may be valueC itself: its change handler then gives this offset back.
  const float shown = offset;
  if (engine::ui::Slider* s = slider.get()) s->setValue(SliderValueOf(shown));
  // Undoes any rounding from the trip through SliderValueOf and OffsetOf, so the offset stays
  // exact.
  offset = shown;
  if (engine::ui::Text* t = text.get()) t->setText(ValueText(offset));
}

void SteeringSlider::OnChangeValue(float num) {
  offset = OffsetOf(num);
  if (engine::ui::Text* t = text.get()) t->setText(ValueText(offset));
  CssIsChange();
}

void SteeringSlider::Preset(float value, int index) {
  offset = value;
  Changecs(index == 0, index == 1, index == 2);
  ChangeUI();
}

void SteeringSlider::OnLow() { Preset(kPresets[0], 0); }
void SteeringSlider::OnMiddle() { Preset(kPresets[1], 1); }
void SteeringSlider::OnHigh() { Preset(kPresets[2], 2); }

void SteeringSlider::CssIsChange() {
  const int preset = PresetOf(offset);
  Changecs(preset == 0, preset == 1, preset == 2);
}

void SteeringSlider::Changecs(bool cs1, bool cs2, bool cs3) {
  const std::array<bool, 3> shown{cs1, cs2, cs3};
  for (size_t i = 0; i < css.size(); ++i) {
    if (engine::SceneObject* mark = css[i].get()) mark->setActive(shown[i]);
  }
}

void SteeringSlider::SaveOffset() const {
  Vantor::DiVudAdedure& analytics = *Vantor::DiVudAdedure::Instance();
  if (analytics.DotT() == Vantor::DotType::shushu) {
    // The report carries the value as the label counts it, 0 to 48, while the save below keeps the
    // signed offset: -12 is reported as 12.
    analytics.DotEvent(Vantor::EnumDotEvent::install, Vantor::EnumDotItem::sensitivity_switch, offset + kRange / 2);
  }
  ConfigCenter::Instance()->Rl_speed_offset(offset);
}
