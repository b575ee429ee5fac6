/*
 * Plays the unlock popup as a chain in which each tween's completion starts the next stage.
 * StartAnim fades the panel and pops the picture; that completion starts the particles, the big
 * arrows and a repeating JtAnim, which launches small arrows from an object pool. CloseAnim ends
 * the repeat and fades the panel out. The callbacks hold a Ref and test it, since the panel may be
 * gone when they run. onCreate must come first, as it makes sure cg is set.
 */
#include "frontend/UnLockAnimPanel.h"

#include "core/LanguageManager.h"
#include "core/SoundManager.h"
#include "core/pool/ObjectPool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr float kArrowY = 147;
constexpr float kArrowStartX = 700;

}  // namespace

void UnLockAnimPanel::onCreate() {
  instance = engine::Ref<UnLockAnimPanel>(this);
  if (!cg) cg = &object().getOrAddComponent<engine::ui::CanvasGroup>();
  cg->alpha = 0;
  cg->blocksRaycasts = false;
}

void UnLockAnimPanel::StartAnim() {
  // Drops the repeat of an earlier start, so a second call does not launch arrows at twice the
  // rate.
  cancelInvoke();
  open_ = true;
  const LanguageManager* language = LanguageManager::Instance();
  const bool english = !language || language->LanguageType() == EnumLanguageType::English;
  if (En) En->setActive(english);
  if (Cn) Cn->setActive(!english);
  const engine::Ref<UnLockAnimPanel> self(this);
  // The panel takes taps only once it is fully visible.
  engine::tween::fade(*cg, 1, 0.1f).whenCompleted([self] {
    if (self && self->cg) self->cg->blocksRaycasts = true;
  });
  // Without a picture the panel still fades in, but sound, particles and arrows never start, as
  // they hang on the picture's tween.
  if (!Img) return;
  Img->transform().setLocalScale({0, 0, 1});
  // The delay equals the fade's length, so the picture pops at 0.1 s and is full size at 0.3 s.
  engine::tween::scale(Img->transform(), 1.0f, 0.2f).delay(0.1f).whenCompleted([self] {
    if (!self) return;
    if (self->confEff) self->confEff->play();
    if (self->imgEff) self->imgEff->play();
    self->OnBigAnim();
    // A flight outlasts the period: pairs leave at 0, 0.8 and 1.6 s and the first lands at 2.1 s,
    // so up to three pairs are in the air.
    self->invokeRepeating("JtAnim", 0, kArrowPeriod, [self] {
      if (self) self->JtAnim();
    });
  });
}

void UnLockAnimPanel::OnBigAnim() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::award, 0.7f, false, 0);
  if (!jtrightbig || !jtleftbig) return;
  jtrightbig->setAnchoredPosition({kArrowStartX, kArrowY});
  jtleftbig->setAnchoredPosition({-kArrowStartX, kArrowY});
  engine::tween::anchorPosX(*jtleftbig, 1000, 1);
  const engine::Ref<UnLockAnimPanel> self(this);
  // Both arrows take 1 s, so one completion is enough to start the light.
  engine::tween::anchorPosX(*jtrightbig, -1000, 1).whenCompleted([self] {
    if (self) self->OnBigLight();
  });
}

void UnLockAnimPanel::OnBigLight() {
  glow = 1.3f;
  if (Img) engine::tween::scale(Img->transform(), 1.15f, 0.3f).whenCompleted([img = Img] {
    if (img) engine::tween::scale(img->transform(), 1.0f, 0.3f);
  });
}

void UnLockAnimPanel::JtAnim() {
  flyArrow(kRightArrow, 4, kArrowStartX, 160);
  flyArrow(kLeftArrow, 5, -kArrowStartX, -160);
}

void UnLockAnimPanel::flyArrow(const char* name, int sibling, float fromX, float toX) {
  if (!arrowParent) return;
  Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance();
  engine::SceneObject* arrow = pool ? pool->GetInPool(std::string(name) + "(Clone)") : nullptr;
  if (!arrow) arrow = world().instantiate(name, arrowParent.get());
  if (!arrow) return;
  // A pooled arrow comes back as its last flight left it, at its goal, scale 1 and transparent, so
  // everything is set anew.
  arrow->setActive(true);
  arrow->setSiblingIndex(sibling);
  auto& rect = engine::ui::rectOf(*arrow);
  rect.setAnchoredPosition({fromX, kArrowY});
  arrow->transform().setLocalScale({1.3f, 1.3f, 1});
  auto* image = arrow->getComponent<engine::ui::Image>();
  if (image) {
    image->setColor({1, 1, 1, 0});
    engine::Sequence fade = world().tweens().sequence(*this);
    // Fades in over 1.575 s and out over 0.525 s, which together make the 2.1 s flight: the arrow
    // vanishes as it lands.
    fade.append(engine::tween::fade(*image, 1, kArrowTime * 0.75f));
    fade.append(engine::tween::fade(*image, 0, kArrowTime * 0.25f));
  }
  engine::tween::scale(arrow->transform(), 1.0f, kArrowTime);
  engine::tween::anchorPosX(rect, toX, kArrowTime).whenCompleted([held = engine::Ref<engine::SceneObject>(arrow)] {
    Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance();
    if (held && pool) pool->PutInPool(*held);
  });
}

void UnLockAnimPanel::CloseAnim() {
  open_ = false;
  glow = 0;
  // Only new launches stop; arrows already flying finish and return to the pool.
  cancelInvoke("JtAnim");
  if (confEff) confEff->stop();
  if (imgEff) imgEff->stop();
  cg->blocksRaycasts = false;
  engine::tween::fade(*cg, 0, 0.2f);
}

void UnLockAnimPanel::onDisable() { cancelInvoke("JtAnim"); }

void UnLockAnimPanel::onDestroy() { cancelInvoke("JtAnim"); }
