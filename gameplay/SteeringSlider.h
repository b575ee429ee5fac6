#pragma once
// The steering-sensitivity slider shared by the hall's dialog and the run's steering page: a
// slider over the offset -24..24 (shown as 0.00 to 48.00), three presets (low -12, middle 0,
// high 12) whose check mark shows only while the offset's shortest text is that preset's, and
// the confirm's report and save.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

class SteeringSlider : public engine::Behaviour {
 public:
  static constexpr float kRange = 48;

  // Set by the scene: the marks "Bg/Btn/low/Cs", ".../middle/Cs1", ".../high/Cs2" and their
  // buttons, the slider "Bg/value" (also valueC) and its label "Bg/valueText".
  std::array<engine::Ref<engine::SceneObject>, 3> css;
  std::array<engine::Ref<engine::ui::Button>, 3> btn;
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Button> comfirm;
  engine::Ref<engine::ui::Slider> valueC;
  float offset = 0;

  [[nodiscard]] static float OffsetOf(float sliderValue) { return (sliderValue - 0.5f) * kRange; }
  [[nodiscard]] static float SliderValueOf(float offset) { return offset / kRange + 0.5f; }
  // The label: the offset counted from the low end, "0.00" to "48.00".
  [[nodiscard]] static std::string ValueText(float offset);
  // The shortest decimal text of the value ("-12", "0", "12.5").
  [[nodiscard]] static std::string ShortText(float value);
  // The preset whose text the offset's text equals (0 low, 1 middle, 2 high), or -1.
  [[nodiscard]] static int PresetOf(float offset);
  // The saved offset, brought into -24..24 (0 for a value that is not a number), logged when changed.
  [[nodiscard]] static float SavedOffset();

  void OnLow();
  void OnMiddle();
  void OnHigh();
  void OnChangeValue(float num);
  void InitSlider();
  void ChangeUI();
  void CssIsChange();
  void Changecs(bool cs1, bool cs2, bool cs3);

 protected:
  // Binds the confirm and the slider's value changes.
  void BindConfirmAndSlider();
  // Reports the offset and saves it.
  void SaveOffset() const;
  virtual void OnComfirm() = 0;

 private:
  void Preset(float value, int index);
};
