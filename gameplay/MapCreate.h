#pragma once
// Scenery rings: a fixed row of segments (the ring's first children) that recycles itself.
// Once a second the segment next in turn is asked to jump to the front of the row, where the
// segment furthest ahead ends; at most one moves per check. MapCreate (six segments) is the
// ring the finish stops; MapMove (five) is a second one with the same rule.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ChekPlayer.h"

#include <glm/vec3.hpp>

#include <vector>

class SceneryRing : public engine::Behaviour {
 public:
  // One check: moves segment `nowIndex` to the front if the player has passed it.
  void Check();

  engine::Ref<engine::SceneObject> player;  // the object named "Player" unless set
  std::vector<glm::vec3> creatPoints;      // world position of each segment's CreatePoint
  std::vector<engine::Ref<ChekPlayer>> chekPlayers;
  int nowIndex = 0;
  bool isMove = false;
  float checktime = 1;

 protected:
  explicit SceneryRing(int segments) : segments_(segments) {}
  void onCreate() override;

 private:
  int segments_;
};

class MapCreate final : public SceneryRing {
 public:
  static constexpr int mapNum = 6;
  MapCreate() : SceneryRing(mapNum) {}
};

class MapMove final : public SceneryRing {
 public:
  static constexpr int mapNum = 5;
  MapMove() : SceneryRing(mapNum) {}
};
