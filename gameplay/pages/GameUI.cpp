/*
 * Drives the HUD from three sources: bus events for opening, closing, tips, coins and score text,
 * the score manager's hit signal for the slider and stars, and the watched car's death signal.
 * onStart builds the reusable pulse, tip and coin tweens paused, and the handlers later restart
 * them instead of building new ones. A death goes through a delayed call that picks the revive
 * page or the start page. Pausing swaps the HUD for the pause page and then stops the car and the
 * sound.
 */
#include "gameplay/pages/GameUI.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/LanguageManager.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/pages/PageAnalytics.h"
#include "gameplay/pages/tips.h"

#include <fmt/format.h>

namespace {

// Language rows of the tip: "Perfect" and "Miss".
constexpr int kHitText = 70;
constexpr int kMissText = 71;

// Gives an empty string when there is no language manager, so a tip then shows without its word.
std::string language(int id) {
  const LanguageManager* lang = LanguageManager::Instance();
  return lang ? lang->GetValueToKey(id) : std::string();
}

void show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}

}  // namespace

void GameUI::onCreate() {
  AddEvent();
  if (ScoreManager* scores = ScoreManager::Instance()) {
    scores->onHitChanged.addListener(*this, [this] { OnValueChangeSlider(); });
  }
}

void GameUI::onDestroy() { RemoveEvent(); }

void GameUI::AddEvent() {
  EventCenter::AddListener(EventEnum::OpenGameUI, EventListener(this, &GameUI::OnOpen));
  EventCenter::AddListener(EventEnum::CloseGameUI, EventListener(this, &GameUI::OnClose));
  EventCenter::AddListener(EventEnum::SkillTip, EventListener(this, &GameUI::OnSkillTip));
  EventCenter::AddListener(EventEnum::PerfectTip, EventListener(this, &GameUI::PerfectTip));
  EventCenter::AddListener(EventEnum::CoinGetInGame, EventListener(this, &GameUI::CoinGetInGame));
  EventCenter::AddListener(EventEnum::SkillCharged, EventListener(this, &GameUI::SkillCharged));
  EventCenter::AddListener(EventEnum::ChangeScoreUI, EventListener(this, &GameUI::ChangeScoreUI));
  EventCenter::AddListener(EventEnum::ChangeAddScoreUI, EventListener(this, &GameUI::ChangeAddScoreUI));
}

void GameUI::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::OpenGameUI, EventListener(this, &GameUI::OnOpen));
  EventCenter::RemoveListener(EventEnum::CloseGameUI, EventListener(this, &GameUI::OnClose));
  EventCenter::RemoveListener(EventEnum::SkillTip, EventListener(this, &GameUI::OnSkillTip));
  EventCenter::RemoveListener(EventEnum::PerfectTip, EventListener(this, &GameUI::PerfectTip));
  EventCenter::RemoveListener(EventEnum::CoinGetInGame, EventListener(this, &GameUI::CoinGetInGame));
  EventCenter::RemoveListener(EventEnum::SkillCharged, EventListener(this, &GameUI::SkillCharged));
  EventCenter::RemoveListener(EventEnum::ChangeScoreUI, EventListener(this, &GameUI::ChangeScoreUI));
  EventCenter::RemoveListener(EventEnum::ChangeAddScoreUI, EventListener(this, &GameUI::ChangeAddScoreUI));
}

void GameUI::onStart() {
  GameScriptNodeManager* nodes = GameScriptNodeManager::Instance();
  // A role set beforehand wins; otherwise the node manager's role is used, and Role::Instance()
  // when that one is absent.
  if (!role) role = nodes && nodes->role ? nodes->role.get() : Role::Instance();
  if (!coin && nodes) coin = nodes->COIN;
  if (role) Watch(*role);
  if (skillTip) {
    if (auto* rect = skillTip->getComponent<engine::ui::RectTransform>()) rect->setAnchoredPosition(tipPos1);
  }
  engine::TweenManager& tweens = world().tweens();
  if (skillBgLight) {
    // autoKill(false) keeps the finished 0.4 s pulse alive, so SkillCharged can restart it each
    // time.
    engine::Sequence pulse = tweens.sequence(*this);
    pulse.append(engine::tween::scale(skillBgLight->transform(), 1.1f, 0.2f));
    pulse.append(engine::tween::scale(skillBgLight->transform(), 1.0f, 0.2f));
    animT_ = pulse.autoKill(false).pause();
  }
  if (perfectTip) {
    // Ends by hiding the tip; showTip activates the object again and puts its scale back to 1
    // before it restarts this tween.
    perfectTipTweener_ = engine::tween::scale(perfectTip->transform(), 1.7f, 0.5f)
                             .ease(engine::Ease::OutBack)
                             .autoKill(false)
                             .whenCompleted([this] { show(perfectTip, false); })
                             .pause();
  }
  if (coinbg) {
    // Shrinks the coin background from the 1.2 set by CoinGetInGame to 1.0, then waits 0.3 s
    // before hiding the counter. A lone coin thus keeps it up for about 0.5 s.
    coinTweener_ = engine::tween::scale(coinbg->transform(), 1.0f, 0.2f)
                       .autoKill(false)
                       .whenCompleted([this] {
                         invoke("CloseCoin", 0.3, [this] { show(coin, false); }, engine::InvokeOnDisable::Cancel);
                       })
                       .pause();
  }
  GetCoinNum = 0;
  starNum = 0;
  if (slider) slider->setValueWithoutNotify(0);
  if (skill) skill->setFillAmount(0);
  if (score) score->setText("");
  if (addScore) {
    addScore->setText("");
    addScore->object().setActive(false);
  }
  if (puase) puase->onClick.addListener(*this, [this] { OnPauseGame(); });
}

void GameUI::Watch(Role& car) {
  // A second subscription to the same car would call OPR twice for one death signal.
  if (watched_.get() == &car) return;
  watched_ = &car;
  car.onDied.addListener(*this, [this] { OPR(); });
}

// The starting scale is written at once, so the tween begins at `from` whatever an earlier one
// left behind. `unscaled` lets it run while the time scale is 0.
void GameUI::slideHearts(float from, float to, bool unscaled) {
  if (!hppar) return;
  hppar->setActive(true);
  hppar->transform().setLocalScale(glm::vec3(from));
  engine::tween::scale(hppar->transform(), to, 0.2f).unscaled(unscaled);
}

void GameUI::OnOpen(const EventPayload&) {
  slideHearts(0, 1, false);
  if (puase) puase->object().setActive(true);
  if (sliderGame) engine::tween::anchorPosY(*sliderGame, -30.0f, 0.2f);
  if (scoreGame) engine::tween::anchorPosX(*scoreGame, 0.0f, 0.2f);
  if (skillGame) {
    skillGame->object().setActive(true);
    engine::tween::anchorPosX(*skillGame, 34.39996f, 0.2f);
  }
}

void GameUI::OnClose(const EventPayload&) {
  // Plays while the run is paused.
  slideHearts(1, 0, true);
  if (puase) puase->object().setActive(false);
  if (sliderGame) engine::tween::anchorPosY(*sliderGame, 16.0f, 0.2f).unscaled();
  if (scoreGame) engine::tween::anchorPosX(*scoreGame, 100.0f, 0.2f).unscaled();
  if (skillGame) engine::tween::anchorPosX(*skillGame, -27.0f, 0.2f).unscaled();
}

void GameUI::ChangeScoreUI(const EventPayload& text) {
  if (const std::string* s = text.get<std::string>(); s && score) score->setText(*s);
}

void GameUI::ChangeAddScoreUI(const EventPayload& text) {
  // A payload that is not a string is ignored. A text of "50" shows as "+50" and is hidden again
  // after 0.1 s.
  const std::string* s = text.get<std::string>();
  if (!s || !addScore) return;
  addScore->setText("+" + *s);
  addScore->object().setActive(true);
  invoke("CloseAddUI", 0.1, [this] { addScore->object().setActive(false); }, engine::InvokeOnDisable::Cancel);
}

void GameUI::OnValueChangeSlider() {
  const ScoreManager* scores = ScoreManager::Instance();
  if (!scores) return;
  if (slider) slider->setValueWithoutNotify(scores->Progress());
  starNum = scores->starNum;
  // Lights marks from index 0 up: a starNum of 2 sets stars[0] and stars[1], and a value above 3
  // stops at the last mark. The loop does not turn a lit mark back.
  for (int k = 0; k < starNum && k < 3; ++k) {
    if (engine::ui::Image* mark = stars[static_cast<size_t>(k)].get(); mark && star) mark->setSprite(star);
  }
}

void GameUI::PerfectTip(const EventPayload& payload) {
  const bool* hit = payload.get<bool>();
  if (hit) showTip(*hit);
}

void GameUI::showTip(bool hit) {
  if (pTImg && tipstyle[hit ? 0 : 1]) pTImg->setSprite(tipstyle[hit ? 0 : 1]);
  if (ptText) {
    const ScoreManager* scores = ScoreManager::Instance();
    // With a combo of 12 the hit text is the word in white followed by x12 in the second colour; a
    // miss has no count.
    ptText->setText(hit ? fmt::format("<color=white>{0}</color><color=#00E2FF>x{1}</color>", language(kHitText),
                                      scores ? scores->combo : 0)
                        : "<color=white>" + language(kMissText) + "</color>");
  }
  if (role && role->isSkill) return;  // the text changes, the tip does not pop
  if (!perfectTip) return;
  perfectTip->setActive(true);
  perfectTip->transform().setLocalScale(glm::vec3(1));
  perfectTipTweener_.restart();
}

void GameUI::CoinGetInGame(const EventPayload&) {
  if (const ScoreManager* scores = ScoreManager::Instance()) GetCoinNum = scores->getCoinNum;
  // Drops the hide still pending from the previous coin; it would otherwise close the counter in
  // the middle of this showing.
  cancelInvoke("CloseCoin");
  if (coinbg) coinbg->transform().setLocalScale(glm::vec3(1.2f));
  coinTweener_.restart();
  if (coinText) coinText->setText(fmt::format("+{}", GetCoinNum));
  show(coin, true);
}

void GameUI::SkillCharged(const EventPayload&) {
  if (role && role->isSkill) return;
  // A charge event during a running pulse is ignored, so a quick series of them does not keep
  // throwing the animation back to its start.
  if (skillBgLight && !animT_.isPlaying()) animT_.restart();
}

void GameUI::OnSkillTip(const EventPayload& payload) {
  if (const bool* on = payload.get<bool>()) show(skillTip, *on);
}

void GameUI::OPR() {
  // Two lethal hits in one frame are one death.
  if (oprTimer_.isActive()) return;
  // Counted past the guard, so calls that arrive while the timer runs do not raise it.
  ++deathCount_;
  if (puase) puase->object().setActive(false);
  // Runs on the scaled clock, so the wait stands still while time is stopped, and it is bound to
  // this object. The managers are looked up when it fires, not at the moment of death.
  oprTimer_ = world().tweens().delayedCall(
      kOprDelay,
      [this] {
        ConfigCenter* config = ConfigCenter::Instance();
        GameUIManager* views = GameUIManager::Instance();
        // A missing config goes the same way as a count of 0: to the start page instead of the
        // revive page.
        if (config && config->Play_num() != 0) {
          if (views) views->CloseGameUI();
          OpenRemake();
          return;
        }
        // No scored run yet: the start hint's next drag revives for free.
        if (GameScriptNodeManager* nodes = GameScriptNodeManager::Instance(); nodes && nodes->touch_tips) {
          nodes->touch_tips->isRevive = true;
        }
        if (views) views->OpenStartInit();
      },
      false, *this);
}

void GameUI::OpenRemake() {
  if (GameUIManager* views = GameUIManager::Instance()) views->OpenRemake();
}

void GameUI::OnPauseGame() {
  ++pauseCount_;
  // The flag goes up before the pages change, while Pause() comes after them; the HUD's closing
  // tweens use the unscaled clock and so can still play out.
  if (role) role->isPause = true;
  pages::GamePlayAction(Vantor::EnumDotData::pause_click);
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseGameUI();
    views->OpenPause();
  }
  if (role) role->Pause();
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  engine::log::info("run", "run paused");
}
