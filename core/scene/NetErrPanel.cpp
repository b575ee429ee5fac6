/*
 * Shows the network error and turns a press of the retry button into a new loading attempt.
 * OnEnter activates the panel, grows its body and reports the failure; OnExit shrinks the body and
 * dispatches EventEnum::LoadHall when the tween ends. The canvas group's raycast flag follows the
 * two, on while the dialog is up and off as soon as it starts to close.
 */
#include "core/scene/NetErrPanel.h"

#include "core/EventCenter.h"
#include "core/scene/PanelManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/DiVudAdedure.h"

#include <string>

namespace Vantor {

engine::SceneObject* NetErrPanel::body() const { return object().child(0); }

engine::ui::CanvasGroup& NetErrPanel::group() { return object().getOrAddComponent<engine::ui::CanvasGroup>(); }

void NetErrPanel::onCreate() {
  if (PanelManager* panels = PanelManager::Instance()) panels->neterr = this;
  auto& canvasGroup = group();
  canvasGroup.alpha = 1.0f;
  canvasGroup.interactable = true;
  canvasGroup.blocksRaycasts = true;
  object().setActive(true);
  if (engine::SceneObject* dialog = body()) {
    dialog->setActive(true);
  } else {
    engine::log::error("ui", "NetErrPanel has no dialog body");
  }
  if (RetryBtn) {
    RetryBtn->onClick.addListener(*this, [this] { OnExit(); });
  } else {
    engine::log::error("ui", "NetErrPanel was built without its RetryBtn");
  }
}

void NetErrPanel::OnEnter() {
  if (!object().activeSelf()) object().setActive(true);
  auto& canvasGroup = group();
  canvasGroup.alpha = 1.0f;
  canvasGroup.blocksRaycasts = true;
  if (engine::SceneObject* dialog = body()) {
    dialog->setActive(true);
    // OnExit leaves the body at scale zero, so activating it is not enough to make it visible
    // again.
    engine::tween::scale(dialog->transform(), 1.0f, 0.2f);
  }
  reportFailure();
}

void NetErrPanel::OnExit() {
  // Switched off before the shrink, so a second tap during those 0.2 s does not start another
  // exit.
  group().blocksRaycasts = false;
  engine::SceneObject* dialog = body();
  if (!dialog) {
    // Without a body there is no tween to wait for, so the retry is dispatched at once.
    EventCenter::Dispatch(EventEnum::LoadHall);
    return;
  }
  // The callback runs 0.2 s later, when either object may be gone; the references let it test for
  // that.
  engine::Ref<engine::SceneObject> target = dialog;
  engine::Ref<engine::SceneObject> panel = &object();
  // The whole panel goes, its backdrop with the dialog, or the veil stays over the next try.
  engine::tween::scale(dialog->transform(), 0.0f, 0.2f).whenCompleted([target, panel] {
    if (target) target->setActive(false);
    if (panel) panel->setActive(false);
    EventCenter::Dispatch(EventEnum::LoadHall);
  });
}

void NetErrPanel::reportFailure() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::view_state,
                       std::string(EnumName(EnumDotData::加载错误)) + ":无网络");
  } else {
    analytics.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::view_state, EnumDotData::loading_failed);
  }
}

}  // namespace Vantor
