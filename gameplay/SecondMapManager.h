#pragma once
// Two floor tiles (children 0 and 1) that leapfrog under the car: once a second, when the
// player is 20 past the floor being watched, the other one moves two floor lengths ahead and
// becomes the watched one. The floor length is the z size of the first floor's first child's
// drawn bounds.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class SecondMapManager : public engine::Behaviour {
 public:
  static constexpr float kPast = 20;

  [[nodiscard]] static SecondMapManager* Instance() { return instance.get(); }

  // One check against the player's world z.
  void Check(float playerZ);

  engine::Ref<engine::SceneObject> floor1;
  engine::Ref<engine::SceneObject> floor2;
  float floor_len = 0;
  bool isone = false;
  engine::Ref<engine::SceneObject> player;  // the object named "Player" unless set

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  engine::Routine Checks();

  static inline engine::Ref<SecondMapManager> instance;
};
