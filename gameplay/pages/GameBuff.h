#pragma once
// The role page's bonus readout: the score and coin bonuses in percent and the hearts a run
// starts with, written from the player's state each time the readout is shown.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace engine::ui {
class Text;
}

class GameBuff : public engine::Behaviour {
 public:
  [[nodiscard]] static GameBuff* Instance() { return instance.get(); }

  engine::Ref<engine::ui::Text> hp;
  engine::Ref<engine::ui::Text> hpSub;
  engine::Ref<engine::ui::Text> score;
  engine::Ref<engine::ui::Text> scoreSub;
  engine::Ref<engine::ui::Text> coin;
  engine::Ref<engine::ui::Text> coinSub;
  engine::Ref<engine::SceneObject> hpaddimg;
  engine::Ref<engine::SceneObject> hpsubimg;
  engine::Ref<engine::SceneObject> scoreaddimg;
  engine::Ref<engine::SceneObject> scoresubimg;
  engine::Ref<engine::SceneObject> coinaddimg;
  engine::Ref<engine::SceneObject> coinsubimg;

  // Hides the six difference markers.
  void CloseAll();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<GameBuff> instance;
};
