/*
 * Runs a rating page from visit count to close. onStart counts the visit and may call open, which
 * shows the page and wires its buttons; the close buttons go straight to OnCloseRate, while
 * OnConfirm pays first and gets there through the star tweens. `rewarded_` and `closing_` are set
 * once and not reset here, so repeated clicks and several finishing tweens do no harm.
 */
#include "frontend/LoadInter.h"

#include "core/CoinStarManager.h"
#include "core/SavedPrefs.h"
#include "core/SoundManager.h"
#include "core/pool/CoinPool.h"
#include "core/scene/SceneState.h"
#include "core/util/GetPointPath.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "frontend/GameResultScene.h"
#include "platform/QuenorSdk.h"

#include <random>

void LoadInter::onStart() {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  // The count from before this visit is tested: stored values 0, 1 and 2 pass by, and 3 opens the
  // page. The write comes first, so the next visit reads 4 and the equality no longer holds.
  const int visits = prefs.getEncInt(EnterLoadInter, 0);
  prefs.setEncInt(EnterLoadInter, visits + 1);
  if (visits == kOpenVisit && !prefs.getBool(kRated, false)) open();
}

void LoadInter::open() {
  if (!ratePage) return;
  opened_ = true;
  ratePage->setActive(true);
  if (pageGroup) {
    pageGroup->alpha = 0;
    engine::tween::fade(*pageGroup, 1, 0.2f).delay(0.2f);
  }
  // Timed to the fade's own 0.2 s delay, so the role goes as the page begins to show.
  invoke("HideCar", 0.2, [this] {
    if (roleShow) roleShow->setActive(false);
  });
  if (Close) Close->onClick.addListener(*this, [this] { OnCloseRate(0); });
  if (CloseBottom) CloseBottom->onClick.addListener(*this, [this] { OnCloseRate(0); });
  if (ConfirmBtn) ConfirmBtn->onClick.addListener(*this, [this] { OnConfirm(); });
}

void LoadInter::OnConfirm() {
  if (rewarded_) return;
  rewarded_ = true;
  if (ConfirmBtn) ConfirmBtn->setInteractable(false);
  Quenor::QuenorSdk::OpenNativeReview();
  // Reaching the prompt counts as success; the reward is paid now, not when the picture ends.
  core::SavedPrefs::of(world()).setBool(kRated, true);
  if (CoinStarManager* wallet = CoinStarManager::Instance()) {
    wallet->CoinNum(wallet->CoinNum() + kCoinCount * kCoinValue);
  }
  for (const auto& star : stars) {
    if (!star) continue;
    // Each star's tween asks for the close; the first to finish sets `closing_` and the rest
    // return early.
    engine::tween::scale(star->transform(), 1.0f, 0.3f).ease(engine::Ease::InOutCirc).whenCompleted([self = engine::Ref<LoadInter>(this)] {
      if (self) self->OnCloseRate(0.2f);
    });
  }
  // Without stars no tween would ask for the close.
  if (stars.empty()) OnCloseRate(0.2f);
  CoinFlyFun();
  if (auto* root = dynamic_cast<Vantor::GameResultScene*>(Vantor::SceneState::Instance())) {
    root->canBeDoneLetLieIdle = true;
  }
}

void LoadInter::OnCloseRate(float delay) {
  if (closing_ || !ratePage) return;
  closing_ = true;
  if (pageGroup) {
    // The page stops taking clicks at once, not after the delay and fade.
    pageGroup->blocksRaycasts = false;
    engine::tween::fade(*pageGroup, 0, 0.3f).delay(delay).whenCompleted([page = ratePage] {
      if (page) page->setActive(false);
    });
  } else {
    ratePage->setActive(false);
  }
  invoke("ShowCar", 0.15, [this] {
    if (roleShow) roleShow->setActive(true);
  });
}

void LoadInter::CoinFlyFun() {
  if (!coinP || !RateCoinImg || !moneyPar) return;
  std::mt19937 random{std::random_device{}()};
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  std::uniform_real_distribution<float> bend(0.75f, 2.0f);
  Vantor::GetPointPath* path = Vantor::GetPointPath::Instance();
  if (!path) return;
  // Coin i waits 0.1 * i s, hops for 0.1 s and flies for 0.4 s, so the last one (i = 9) lands
  // after 1.4 s.
  for (int i = 0; i < kCoinCount; ++i) {
    engine::SceneObject* coin = coinP->GetObject();
    if (!coin) return;
    coin->setParent(&coinP->object());
    coin->transform().setLocalScale({2, 2, 2});
    glm::vec3 start = RateCoinImg->transform().position();
    start.z = 10;
    coin->transform().setPosition(start);
    const glm::vec3 first{start.x + jitter(random), start.y + jitter(random), 10};
    glm::vec3 end = moneyPar->transform().position();
    end.z = 10;
    // A divisor of 2 gives the midpoint and a smaller one pushes the control point away from the
    // origin: for x 1 and 3, 2 gives 2 and 0.75 gives about 5.3. x and y draw separately, so the
    // paths differ.
    const glm::vec3 control{(first.x + end.x) / bend(random), (first.y + end.y) / bend(random), 10};
    std::vector<glm::vec3> points = path->GetBeizerList(first, control, end);
    engine::Ref<engine::SceneObject> held(coin);
    engine::Sequence flight = world().tweens().sequence(*this);
    flight.appendInterval(0.1f * static_cast<float>(i));
    flight.append(engine::tween::move(coin->transform(), first, 0.1f));
    flight.append(engine::tween::path(coin->transform(), std::move(points), 0.4f));
    flight.appendCallback([self = engine::Ref<LoadInter>(this), held] {
      if (!self) return;
      ++self->landed_;
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::uieffct, 0.3f, true, 0);
      if (held && self->coinP) self->coinP->ReturnObject(*held);
    });
  }
}
