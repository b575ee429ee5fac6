/*
 * Fills one award card and plays its turn. Init sets the content and the link to the panel, and
 * must come before GetAwardAnim, which reads both.
 */
#include "frontend/AwardItem.h"

#include "core/SoundManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AwardPanel.h"

void AwardItem::Init(const std::string& aname, engine::Color icon, AwardPanel& pare, int num) {
  if (awardname) awardname->setText(aname);
  if (awardicon) awardicon->setColor(icon);
  parent = &pare;
  // The count decides the kind: 1 makes a cloth card, any other number a coin card.
  _type = num == 1 ? AwardType::cloth : AwardType::coin;
  coinNum_ = num;
}

int AwardItem::Index() const { return static_cast<int>(object().siblingIndex()); }

void AwardItem::GetAwardAnim() {
  // Both flags are set before the animation starts, because the panel checks them right after this
  // call.
  already = true;
  const bool best = _type == AwardType::cloth;
  if (best && parent) parent->isAlreadyGetAward = true;
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayOneShot(best ? EnumSound::litaward : EnumSound::bestAward, 0.7f, false, 0);
  }
  const engine::Ref<AwardItem> self(this);
  // The face is swapped while the card has no width, so the change is not seen. The two halves
  // take 0.2 s each, and the card may be gone by the end of the first.
  engine::tween::scaleX(transform(), 0, kFoldTime).whenCompleted([self] {
    if (!self) return;
    if (auto* face = self->object().getComponent<engine::ui::Image>()) face->setEnabled(true);
    if (self->awardicon) self->awardicon->object().setActive(true);
    if (self->NoClick) self->NoClick->setActive(false);
    if (self->dian) self->dian->play();
    engine::tween::scaleX(self->transform(), 1, kFoldTime);
  });
}
