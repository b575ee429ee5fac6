/*
 * Turns a signed number from the bus into changes of the heart row, with hp and hpAnims as the
 * row's own state. A heart leaves hpAnims as soon as its loss animation is triggered, so the next
 * loss takes the heart after it.
 */
#include "gameplay/pages/HPPar.h"

#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void HPPar::onCreate() { AddEvent(); }
void HPPar::onDestroy() { RemoveEvent(); }

void HPPar::AddEvent() { EventCenter::AddListener(EventEnum::HPUI, EventListener(this, &HPPar::Init)); }
void HPPar::RemoveEvent() { EventCenter::RemoveListener(EventEnum::HPUI, EventListener(this, &HPPar::Init)); }

void HPPar::Init(const EventPayload& change) {
  const int* n = change.get<int>();
  if (!n) return;
  if (*n == 0) {
    InitData();
    return;
  }
  if (*n > 0) {
    const PlayerCenter* player = PlayerCenter::Instance();
    // The shared count already includes the grant, so it is copied, not added to: a row at 1 with
    // a grant of 2 finds 3 there. Adding *n is the fallback without a player.
    hp = player ? player->hp : hp + *n;
    addHearts(*n);
    return;
  }
  if (engine::ui::Image* flash = guang.get()) {
    flash->setColor(engine::Color::white());
    flash->object().setActive(true);
    engine::tween::fade(*flash, 0.0f, 0.2f).whenCompleted([this] {
      if (guang) guang->object().setActive(false);
    });
  }
  // A change of -3 with two hearts left triggers two animations, and the third call returns
  // without taking hp below 0.
  for (int i = 0; i < -*n; ++i) loseOldest();
}

void HPPar::InitData() {
  const PlayerCenter* player = PlayerCenter::Instance();
  hp = player ? player->hp : 0;
  for (size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
  hpAnims.clear();
  addHearts(hp);
}

void HPPar::addHearts(int count) {
  if (!hpPrefab) return;
  for (int i = 0; i < count; ++i) {
    engine::Animator& heart = hpPrefab(object());
    heart.transform().setLocalPosition(glm::vec3(0));
    heart.transform().setLocalScale(glm::vec3(1));
    hpAnims.emplace_back(&heart);
  }
}

void HPPar::loseOldest() {
  if (hp <= 0 || hpAnims.empty()) return;
  --hp;
  engine::Ref<engine::Animator> heart = hpAnims.front();
  hpAnims.erase(hpAnims.begin());
  if (heart) heart->setTrigger(HPSUB);
}
