/*
 * Turns the ring holder frame by frame and, on request, gives the arcs new random angles and
 * fills. isAnim is the lock: Anim sets it and a delayed OpenAnim clears it, while AnimUpdata
 * called directly ignores it.
 */
#include "frontend/WmAnim.h"

#include "core/RandomSeeds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <glm/gtc/quaternion.hpp>

WmAnim* WmAnim::Instance = nullptr;

void WmAnim::onCreate() {
  Instance = this;
  random_.seed(RandomSeeds::Next(world(), "WmAnim"));
}

void WmAnim::onDestroy() {
  // Leaves the pointer alone if another instance has taken it over since.
  if (Instance == this) Instance = nullptr;
}

void WmAnim::onUpdate() {
  if (!isGame) return;
  engine::SceneObject* ring = one.get();
  if (!ring || !ring->transform().parent()) return;
  engine::Transform& holder = *ring->transform().parent();
  // The step is per frame, not per second: 60 frames turn it 6 degrees.
  holder.setLocalRotation(holder.localRotation() * glm::angleAxis(glm::radians(kTurnPerFrame), glm::vec3(0, 0, 1)));
}

void WmAnim::Anim() {
  if (isAnim) return;
  isAnim = true;
  world().tweens().delayedCall(
      kAnimLock, [this] { OpenAnim(); }, false, *this);
  AnimUpdata();
}

void WmAnim::AnimUpdata() {
  std::uniform_int_distribution<int> angle(0, 359);
  std::uniform_real_distribution<float> share(0.75f, 1.0f);
  for (const engine::Ref<engine::ui::Image>& ref : imgs) {
    engine::ui::Image* arc = ref.get();
    if (!arc) continue;
    // The angle jumps at once; only the fill is tweened, over 1 s with the default time of 0.1.
    arc->transform().setLocalEulerAngles({0, 0, static_cast<float>(angle(random_))});
    engine::tween::fillAmount(*arc, share(random_), time * 10.0f);
  }
}
