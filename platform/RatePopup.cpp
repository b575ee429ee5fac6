/*
 * Runs a popup's closing animation and its one-shot rating; both finish in callbacks that hold an
 * engine::Ref and test it before touching the popup.
 */
#include "platform/RatePopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "platform/ReviewInstance.h"

namespace Vantor {

void RatePopup::OnClose() {
  engine::Ref<RatePopup> self(this);
  engine::SceneObject* body = object().child(0);
  if (!body) {
    object().setActive(false);
    return;
  }
  engine::tween::scale(body->transform(), 0.0f, kCloseSeconds).whenCompleted([self] {
    if (RatePopup* popup = self.get()) {
      popup->object().setActive(false);
      // The tween leaves the child at scale 0; without this reset it would still be invisible at
      // the next opening.
      if (engine::SceneObject* shrunk = popup->object().child(0)) shrunk->transform().setLocalScale(glm::vec3(1.0f));
    }
  });
}

void RatePopup::Rate(void (*paid)(RatePopup&)) {
  if (rated_) return;
  // Set before the request goes out, so further calls return early until onEnable clears it, even
  // when no prompt was available.
  rated_ = true;
  ReviewInstance& review = *ReviewInstance::Instance();
  engine::Ref<RatePopup> self(this);
  review.onSuccess = [self, paid] {
    if (RatePopup* popup = self.get()) paid(*popup);
  };
  review.OnReview();
}

}  // namespace Vantor
