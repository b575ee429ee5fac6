#pragma once
// The HUD's heart row. It shows PlayerCenter.hp and follows EventEnum.HPUI: a loss flashes the
// row and plays the loss of the oldest hearts; 0 rebuilds the row; a grant adds hearts (the
// sender has already raised PlayerCenter.hp).
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <vector>

namespace engine::ui {
class Image;
}

class HPPar : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kHeartSize = 32;
  static constexpr float kLossTime = 0.3f;

  int hp = 0;
  // Makes one heart under the row (the builder's template).
  std::function<engine::SceneObject&(engine::SceneObject& row)> hpPrefab;
  std::vector<engine::Ref<engine::SceneObject>> hpAnims;  // the live hearts, oldest first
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
