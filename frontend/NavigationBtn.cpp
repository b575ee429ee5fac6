/*
 * Drives three navigation tabs: music, shop and set. onStart finds each tab's parts under its
 * button and prepares a paused grow tween; a click goes to OnClickBtn, which sends the page
 * events, restyles the tabs through Select and, for shop and music, schedules the car change.
 * `state`, set by Select, decides which idle effect onUpdate runs. The parallel arrays share one
 * order, so an index means the same tab in each of them.
 */
#include "frontend/NavigationBtn.h"

#include "core/EventCenter.h"
#include "core/SoundManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "frontend/HallCNManager.h"
#include "frontend/RoleHall.h"

#include <string>

namespace {

constexpr float kTabStyleSeconds = 0.1f;

}  // namespace

void NavigationBtn::onStart() {
  const std::array<std::string_view, 3> names{MUSIC, SHOP, SET};
  std::array<engine::Ref<engine::ui::Image>*, 3> images{&imgMusic, &imgShop, &imgSet};
  std::array<engine::Ref<engine::SceneObject>*, 3> tabs{&Music, &Shop, &Set};
  std::array<engine::Ref<engine::SceneObject>*, 3> centres{&MusicCenterImg, &ShopCenterImg, &SetCenterImg};
  std::array<engine::Tween*, 3> tweens{&twMusic, &twShop, &twSet};
  for (size_t i = 0; i < names.size(); ++i) {
    engine::ui::Button* button = Btns[i].get();
    // A missing button leaves its tab's references unset, which the null checks in Select allow
    // for.
    if (!button) continue;
    engine::SceneObject& face = button->object();
    *images[i] = face.getComponent<engine::ui::Image>();
    engine::SceneObject* tab = face.findChild(names[i]);
    *tabs[i] = tab;
    *centres[i] = face.find(std::string(names[i]) + std::string(IMAGE));
    if (tab) {
      // Replayed from the start at each selection, so it is kept and paused at once.
      *tweens[i] = engine::tween::scale(tab->transform(), 1.0f, 0.2f).delay(0.1f).autoKill(false).pause();
    }
    // Clears earlier handlers so that one click is handled once.
    button->onClick.removeAllListeners();
    button->onClick.addListener(*this, [this, name = names[i]] { OnClickBtn(name); });
  }
  if (engine::SceneObject* flashes = ShopCenterImg.get()) {
    ShopCenterImgchildl = flashes->child(0);
    ShopCenterImgchildr = flashes->child(1);
  }
  ShowFlashes(false);
}

void NavigationBtn::OnClickBtn(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::funBtn, 0.5f, false, 0);
  EventCenter::Dispatch(EventEnum::OpenUiPage, std::string(name) + "Page");
  // Set sends both of these events, while shop and music send one each.
  if (name != SHOP) EventCenter::Dispatch(EventEnum::OnYincJM);
  if (name != MUSIC) EventCenter::Dispatch(EventEnum::OnYincMs);
  if (name == SHOP) {
    Select(NavAnimState::Shop);
    SwitchCar(true);
  } else if (name == MUSIC) {
    Select(NavAnimState::Music);
    if (HallCNManager* hub = HallCNManager::Instance()) {
      if (engine::SceneObject* mark = hub->ti.get()) mark->setActive(false);
    }
    SwitchCar(false);
  } else if (name == SET) {
    // The car is left alone here, so a switch already under way still completes.
    Select(NavAnimState::Set);
  }
}

void NavigationBtn::Select(NavAnimState selected) {
  state = selected;
  const std::array<engine::Ref<engine::ui::Image>*, 3> images{&imgMusic, &imgShop, &imgSet};
  const std::array<engine::Ref<engine::SceneObject>*, 3> tabs{&Music, &Shop, &Set};
  const std::array<engine::Tween*, 3> tweens{&twMusic, &twShop, &twSet};
  // The enum value is used as an index, so NavAnimState must number its values music, shop, set,
  // and `lizi` must keep the same order.
  const auto chosen = static_cast<size_t>(selected);
  for (size_t i = 0; i < tabs.size(); ++i) {
    engine::ui::Image* image = images[i]->get();
    if (i == chosen) {
      if (image) engine::tween::color(*image, NOOO, kTabStyleSeconds);
      tweens[i]->restart();
      continue;
    }
    // Paused before the scale is zeroed, or a tween still running would write over the zero.
    tweens[i]->pause();
    if (engine::SceneObject* tab = tabs[i]->get()) tab->transform().setLocalScale(glm::vec3(0.0f));
    if (image) engine::tween::color(*image, whi, kTabStyleSeconds);
  }
  if (engine::ParticleSystem* particles = lizi[chosen].get()) particles->play();
}

void NavigationBtn::SwitchCar(bool toShop) {
  // The tween serves as a timer: its value drives nothing else here, and the car changes on
  // completion. Killing the previous one means that shop followed quickly by music ends in a
  // single change, to music.
  twCar.kill();
  twCarValue = 0;
  twCar = world()
              .tweens()
              .to<float>(
                  static_cast<const engine::Component*>(this), [this] { return static_cast<float>(twCarValue); },
                  [this](const float& v) { twCarValue = static_cast<int>(v); }, 1.0f, kCarSwitchSeconds)
              .whenCompleted([toShop] {
                // The hub is looked up when the time is up, as it may have gone by then.
                if (HallCNManager* hub = HallCNManager::Instance()) {
                  if (RoleHall* showroom = hub->roleHall.get()) {
                    showroom->SetCarState(toShop ? HallCarState::shop : HallCarState::music);
                  }
                }
              });
}

void NavigationBtn::ShowFlashes(bool on) {
  for (engine::SceneObject* flash : {ShopCenterImgchildl.get(), ShopCenterImgchildr.get()}) {
    if (flash) flash->setActive(on);
  }
}

// Gives two blinks of 0.1 s: on at 0, off at 0.1, on at 0.2 and off at 0.3 s.
void NavigationBtn::Flash() {
  ShowFlashes(true);
  invoke("flashOff1", 0.1, [this] { ShowFlashes(false); });
  invoke("flashOn2", 0.2, [this] { ShowFlashes(true); });
  invoke("flashOff2", 0.3, [this] { ShowFlashes(false); });
}

void NavigationBtn::onUpdate() {
  // The clock runs in all states and Select does not reset it, so after a stay in Set longer than
  // `waitTime` the first shop or music update fires its effect at once.
  animTime += world().time().deltaTime();
  switch (state) {
    case NavAnimState::Set:
      if (engine::SceneObject* icon = SetCenterImg.get()) icon->transform().rotate({0, 0, 1});
      break;
    case NavAnimState::Shop:
      if (animTime > waitTime) {
        animTime = 0;
        Flash();
      }
      break;
    case NavAnimState::Music:
      if (animTime > waitTime) {
        animTime = 0;
        if (engine::SceneObject* icon = MusicCenterImg.get()) {
          // The shake begins 1 s after the timer fires, while the next wait is already being
          // counted.
          engine::tween::shakeRotation(icon->transform(), dura, strg,
                                       {.vibrato = vib, .randomness = randomness, .fadeOut = fadeout})
              .delay(1.0f);
        }
      }
      break;
  }
}
