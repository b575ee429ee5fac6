#pragma once
// The role page's animation: on open the player panel rises, the bonus strip widens, the
// button strip fills and its "weapon" and "Cloth" buttons pop in one after the other, and the
// bonus panel slides in; on close all of it runs backwards. Any of its back buttons returns
// to the start page.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <array>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

class GameChooseAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float wai = -222.0f;  // bonus panel x hidden
  static constexpr float nei = -102.1f;  // and shown

  engine::Ref<engine::ui::Image> Btns;  // children "weapon" and "Cloth"
  engine::Ref<engine::ui::RectTransform> Pars;
  engine::Ref<engine::ui::RectTransform> buffs;
  engine::Ref<engine::ui::RectTransform> UserPar;
  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::ui::Button> back1;
  engine::Ref<engine::ui::Button> back2;

  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void OnBack();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // The strip's fill with its two buttons; `weaponAt`/`clothAt` are their start times.
  void playStrip(float fill, float scale, float weaponAt, float clothAt);

  engine::Sequence strip_;
};
