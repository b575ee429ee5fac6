#pragma once
// The hall's settings page: its rows slide in from the right when the page opens and back out
// when it closes; the four switches flip their saved flag at once, report the new state and
// then walk their knob to it (the switch takes no taps meanwhile); the language dropdown
// switches the whole app between Chinese and English; the calibration, sensitivity and rating
// rows open their sub-pages under `pages`.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Dropdown;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
}  // namespace engine::ui

class SetBtnManager : public engine::Behaviour, public IAREvent {
 public:
  enum Row : std::size_t {
    Alignment = 0,
    LRSpeed = 1,
    Vibration = 2,
    Effect = 3,
    HitEffect = 4,
    ScreenVibration = 5,
    Language = 6,
    Pingfen = 7,
    RowCount = 8
  };
  static constexpr std::string_view MUSIC_ALIGNMENT = "MusicAlignment";
  static constexpr std::string_view LR_SPEED = "LR_Speed";
  static constexpr std::string_view PINGFEN = "Pingfen";
  static constexpr float kRowStep = 43;
  static constexpr float kFirstRowY = -17.5f;
  static constexpr float kShownX = 8.5f;
  static constexpr float kKnobStep = 0.05f;
  static constexpr float kKnobSeconds = 0.01f;

  // A switch row's control: the button that takes the tap and the slider that shows the state.
  struct Switch {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Slider> slider;
  };

  // Set by the scene.
  std::array<engine::Ref<engine::ui::RectTransform>, RowCount> objs;
  std::array<Switch, 4> switches;  // rows Vibration..ScreenVibration
  engine::Ref<engine::ui::Dropdown> language;
  engine::Ref<engine::SceneObject> pages;
  engine::Ref<engine::ui::RectTransform> contentRectTransform;
  engine::Ref<engine::ui::ScrollRect> ScrollRect;
  engine::Ref<engine::ui::Image> SetBg;

  std::vector<engine::Tween> tweenList;
  float animTime = 0.2f;
  float delayTime = 0.02f;

  // Where a row sits when slid out: two widths right, less the list's left margin.
  [[nodiscard]] static float OffScreenX(float rowWidth);

  void AddEvent() override;
  void RemoveEvent() override;
  void Init();
  void OpenPage(std::string_view name);
  void OnMusicAlignment() { OpenPage(MUSIC_ALIGNMENT); }
  void OnLR_Speed() { OpenPage(LR_SPEED); }
  void OnPingfen() { OpenPage(PINGFEN); }
  void OnVibration();
  void OnEffect();
  void OnHitEffect();
  void OnScreenVibration();
  void OnLanguage(int index);
  void OnWe() {}
  void OnBtnClick(const EventPayload& obj);
  void OnClose(const EventPayload& obj);
  // The dropdown's option texts, from the language table, so they follow a switch too.
  void RefreshLanguageOptions();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void SlideIn();
  void FinishTweens();
  void ToggleSwitch(Row row);
  engine::Routine SliderValueChange(engine::Ref<engine::ui::Slider> slider, engine::Ref<engine::ui::Button> button,
                                    bool isUp);
};
