#pragma once
// On each segment of a scenery ring: the segment's "CreatePoint" child marks where the next
// segment begins, and once the player is 10 past that point the segment jumps ahead.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ChekPlayer : public engine::Behaviour {
 public:
  static constexpr float kBehind = 10;

  // Moves the segment to world z `frontZ` (x and y kept) if its CreatePoint is more than
  // 10 behind `playerZ`; says whether it moved.
  bool Chek(float playerZ, float frontZ);

  engine::Ref<engine::SceneObject> createPoint;

 protected:
  void onCreate() override;
};
