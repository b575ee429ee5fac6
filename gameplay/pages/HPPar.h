#pragma once
// The HUD's heart row. It shows PlayerCenter.hp and follows EventEnum.HPUI: a loss flashes the
// row and fires the loss trigger "hpSub" on the oldest hearts' animators (the clip ends in
// hpanimcallback::CloseThis, which hides the heart); 0 rebuilds the row; a grant adds hearts
// after the others (the sender has already raised PlayerCenter.hp).
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

class HPPar : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view HPSUB = "hpSub";

  int hp = 0;
  // Makes one heart under the row (the builder's template, with its animator).
  std::function<engine::Animator&(engine::SceneObject& row)> hpPrefab;
  std::vector<engine::Ref<engine::Animator>> hpAnims;  // the live hearts, oldest first
  engine::Ref<engine::ui::Image> guang;                    // the loss flash

  void Init(const EventPayload& change);
  void InitData();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void addHearts(int count);
  void loseOldest();
};
