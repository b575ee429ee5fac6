#pragma once
// Buildings on both sides of the road ahead of the car: twelve placement steps on the first
// frame, then one more whenever the car's distance comes within ten steps of the next one.
// A step lays one pair per side (a building and a second one half a gap further on, about
// one in five lit), each taken from the pool or made under `buildPar`, with a BuildPoolTool
// that returns it once the car is 40 past. Buildings are offset along world x (the roads
// advance along +z). A building raised above the road gets its base (child 0) lengthened
// down to the ground.
#include "core/ConfigCenter.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RandomSource.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

class BuildingManager : public engine::Behaviour, public IAREvent {
 public:
  static constexpr int kFirstSteps = 12;
  static constexpr float kLeadSteps = 10;  // steps of road kept built ahead of the car
  static constexpr float kLitShare = 0.2f;

  // One placement step at road distance `d` (both sides), then the next step moves on.
  void CreateStep(float d);
  void OnRoleLen(const EventPayload& obj);

  void AddEvent() override;
  void RemoveEvent() override;

  // Draws of heights, distances, kinds and sizes; tests hand in a scripted source.
  void SetRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }

  // --- scene references and tuning -------------------------------------------------------------
  ConfigCenter::RoadSplinePtr splineComputer;  // the level road, taken at creation
  std::string lightBuild = "Prefabs/lightBuild";  // template paths; a copy's name is its pool key
  std::string nolightBuild = "Prefabs/nolightBuild";
  glm::vec3 oldLightBuildScale{29.8984f, 20, 20};
  glm::vec3 oldnoLightBuildScale{29.8984f, 20, 34.79594f};
  engine::Ref<engine::SceneObject> buildPar;
  float len_create_base = 42;
  float len_create_next = 0;
  float buildwid = 4;
  float buildgapnum = 6;
  float scalez = 25;
  float upScaleRangeMin = 0.8f;
  float upscaleRangeMax = 1.2f;
  float downScaleRangeMin = 0.8f;
  float downscaleRangeMax = 2;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // One building of a pair: `side` -1 left, +1 right; answers its size factor.
  float place(float along, int height, float lateral, int side);
  [[nodiscard]] engine::SceneObject* take(const std::string& path);
  [[nodiscard]] float between(float min, float max);
  [[nodiscard]] RandomSource& random();

  std::unique_ptr<RandomSource> random_;
};
