/*
 * Fills both roadsides slice by slice. onStart and OnRoleLen both hand len_create_next to
 * CreateStep, which draws heights and distances, lets place() set each building down through
 * take(), then moves len_create_next on by len_create_base. That counter alone records how far
 * building has got, so slices follow on from each other as long as callers pass it. The spline is
 * read once at creation; without it nothing is placed.
 */
#include "gameplay/BuildingManager.h"

#include "core/EventCenter.h"
#include "core/pool/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "gameplay/BuildPoolTool.h"
#include "gameplay/Role.h"
#include "gameplay/SplineExtension.h"

namespace {

// The building models stand z-up with y along the road.
constexpr glm::vec3 kModelTurn{-90, 0, 180};

}  // namespace

RandomSource& BuildingManager::random() {
  // Made on the first draw, so a source handed to SetRandom before then is used instead of the
  // seeded one.
  if (!random_) random_ = std::make_unique<SeededRandom>(SeededRandom::For(world(), "buildings"));
  return *random_;
}

float BuildingManager::between(float min, float max) { return min + random().Value() * (max - min); }

void BuildingManager::onCreate() {
  if (const ConfigCenter* config = ConfigCenter::Instance()) splineComputer = config->spline_computer_level_use;
  AddEvent();
}

void BuildingManager::onDestroy() { RemoveEvent(); }

void BuildingManager::AddEvent() {
  EventCenter::AddListener(EventEnum::RoleLen, EventListener(this, &BuildingManager::OnRoleLen));
}

void BuildingManager::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::RoleLen, EventListener(this, &BuildingManager::OnRoleLen));
}

void BuildingManager::onStart() {
  if (!splineComputer) {
    engine::log::warn("buildings", "no level road: no buildings are placed");
    return;
  }
  for (int i = 0; i < kFirstSteps; ++i) CreateStep(len_create_next);
}

void BuildingManager::OnRoleLen(const EventPayload& obj) {
  const float* len = obj.get<float>();
  if (!len || !splineComputer) return;
  // With the defaults the first steps reach 504, so a distance of 84 leaves exactly 420 and does
  // nothing, while anything beyond it builds a step and moves the mark to 546. One event builds at
  // most one step.
  if (len_create_next - *len < kLeadSteps * len_create_base) CreateStep(len_create_next);
}

void BuildingManager::CreateStep(float d) {
  if (splineComputer) {
    const float gap = buildwid * buildgapnum;
    const float pitch = gap + buildwid;
    // With the defaults gap is 4 * 6 = 24 and pitch 28, and 42 / 28 = 1.5 is cut to 1 pair per
    // side. A pitch of zero or less gives no pairs instead of a bad division.
    const int count = pitch > 0 ? static_cast<int>(len_create_base / pitch) : 0;
    for (const int side : {-1, 1}) {
      for (int i = 0; i < count; ++i) {
        const float along = d + pitch * static_cast<float>(i);
        const int h = random().Range(-10, 10);
        const int c = random().Range(10, 20);
        const float k = place(along, h, static_cast<float>(c), side);
        const int m = random().Range(-10, 10);
        // The first building's size factor pushes the second one outwards: with c = 10 and k = 1.5
        // it stands 16 to 20 from the road's sample point.
        const float e = between(4 * k + static_cast<float>(c), static_cast<float>(c) + 10);
        place(along + gap / 2, m, e, side);
      }
    }
  }
  len_create_next += len_create_base;
}

float BuildingManager::place(float along, int height, float lateral, int side) {
  const engine::SplineSample s = SplineExtension::EvaluateByDistance(splineComputer->spline, along);
  const bool lit = random().Value() <= kLitShare;
  engine::SceneObject* building = take(lit ? lightBuild : nolightBuild);
  const float roadLow = transform().position().y + 4;
  // Drawn before the null check, so a failed instantiate uses up the same random draws and still
  // answers a factor for the second building's distance.
  const float k = s.position.y < roadLow ? between(upScaleRangeMin, upscaleRangeMax)
                                         : between(downScaleRangeMin, downscaleRangeMax);
  if (!building) return k;
  building->setActive(true);
  building->getOrAddComponent<BuildPoolTool>().Init(Role::Instance() ? &Role::Instance()->object() : nullptr);

  const auto y = static_cast<float>(height);
  building->transform().setPosition({s.position.x + static_cast<float>(side) * lateral, y, s.position.z});
  if (y > s.position.y) {
    if (engine::SceneObject* base = building->child(0)) base->transform().setLocalScale({1, 1, y - s.position.y + scalez});
  }
  building->transform().setLocalEulerAngles(engine::eulerFromQuat(s.rotation) + kModelTurn);
  building->transform().setLocalScale(k * (lit ? oldLightBuildScale : oldnoLightBuildScale));
  return k;
}

engine::SceneObject* BuildingManager::take(const std::string& path) {
  const std::string key = std::string(engine::TemplateRegistry::nameOf(path)) + "(Clone)";
  if (Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance()) {
    if (engine::SceneObject* pooled = pool->GetInPool(key)) return pooled;
  }
  return world().instantiate(path, buildPar.get());
}
