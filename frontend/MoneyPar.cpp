/*
 * Slides and resizes a panel with two tweens, kept so that a new run can kill the old ones, and
 * caches its icon's world position.
 */
#include "frontend/MoneyPar.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

#include <glm/geometric.hpp>

void MoneyPar::onCreate() {
  if (!rt) rt = &engine::ui::rectOf(object());
}

glm::vec3 MoneyPar::PosCoin() {
  // Near zero means not read yet; without COIN the origin is returned.
  if (glm::dot(poscoin, poscoin) < 1e-10f) {
    if (const engine::ui::RectTransform* coin = COIN.get()) {
      const glm::vec3 at = coin->transform().position();
      poscoin = {at.x, at.y};
    }
  }
  return {poscoin.x, poscoin.y, 0.0f};
}

void MoneyPar::Anim() {
  engine::ui::RectTransform* rect = rt.get();
  if (!rect) return;
  slideX_.kill();
  width_.kill();
  const glm::vec2 at = rect->anchoredPosition();
  // With the defaults the panel jumps 140 left and grows 140 wider, then both tweens run to the
  // shown values.
  rect->setAnchoredPosition({at.x + (Qx - Yx), at.y});
  const glm::vec2 size = rect->sizeDelta();
  rect->setSizeDelta({size.x + (Qy - Yy), size.y});
  slideX_ = engine::tween::anchorPosX(*rect, Yx, kSlideSeconds);
  width_ = engine::tween::sizeDelta(*rect, {Yy, size.y}, kSlideSeconds);
}
