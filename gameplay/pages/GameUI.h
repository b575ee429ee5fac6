#pragma once
// The run's HUD: score and added score, the hit/miss tip with the combo, the coin counter, the
// progress slider with its three star marks, the skill fill and warning, the pause button, and
// the death hand-off to the revive page (or to the start page's free revive before the first
// scored run). It reads the run and listens to it; it never writes the run's state.
//
// The builder hands it its parts; every part may be missing (tests build a bare HUD).
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include <array>
#include <memory>

class Role;
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

class GameUI : public engine::Behaviour, public IAREvent {
 public:
  static constexpr glm::vec2 tipPos1{-224, -107};
  static constexpr float kOprDelay = 0.3f;

  engine::Ref<engine::ui::Slider> slider;
  std::array<engine::Ref<engine::ui::Image>, 3> stars;
  std::shared_ptr<const engine::render::Sprite> star;  // the lit star
  engine::Ref<engine::SceneObject> perfectTip;
  engine::Ref<engine::ui::Image> pTImg;
  engine::Ref<engine::ui::Text> ptText;
  engine::Ref<engine::ui::Text> score;
  engine::Ref<engine::ui::Text> addScore;
  engine::Ref<engine::ui::Image> skill;
  engine::Ref<engine::SceneObject> skillTip;
  engine::Ref<engine::ui::Button> puase;
  engine::Ref<engine::SceneObject> coin;
  engine::Ref<engine::SceneObject> coinbg;
  engine::Ref<engine::ui::Text> coinText;
  std::array<std::shared_ptr<const engine::render::Sprite>, 2> tipstyle;  // hit, miss
  engine::Ref<engine::ui::RectTransform> sliderGame;
  engine::Ref<engine::ui::RectTransform> scoreGame;
  engine::Ref<engine::ui::RectTransform> skillGame;
  engine::Ref<engine::SceneObject> hppar;
  engine::Ref<engine::SceneObject> skillBgLight;
  engine::Ref<Role> role;
  int starNum = 0;
  int GetCoinNum = 0;

  // Pauses the run (the pause button, a focus change during the run, the app-return handler).
  void OnPauseGame();
  [[nodiscard]] int pauseCount() const { return pauseCount_; }
  // The slider follows the run's progress; the star marks light with the run's stars.
  void OnValueChangeSlider();
  // The death hand-off: once per death, 0.3 s after the last heart went.
  void OPR();
  [[nodiscard]] int deathCount() const { return deathCount_; }
  void OpenRemake();
  // Listens to this car's death (once per car).
  void Watch(Role& car);

  // Bus handlers.
  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void OnSkillTip(const EventPayload& show);
  void PerfectTip(const EventPayload& hit);
  void CoinGetInGame(const EventPayload& = {});
  void SkillCharged(const EventPayload& = {});
  void ChangeScoreUI(const EventPayload& text);
  void ChangeAddScoreUI(const EventPayload& text);

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void showTip(bool hit);
  void slideHearts(float from, float to, bool unscaled);

  engine::Tween perfectTipTweener_;
  engine::Tween coinTweener_;
  engine::Sequence animT_;
  engine::Tween oprTimer_;
  engine::Ref<Role> watched_;
  int pauseCount_ = 0;
  int deathCount_ = 0;
};
