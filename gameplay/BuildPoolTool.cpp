/*
 * Returns a building at most once per Init: the listener lives from enable to disable, and isCount
 * decides whether a report is acted on.
 */
#include "gameplay/BuildPoolTool.h"

#include "core/EventCenter.h"
#include "gameplay/PoolReturn.h"

void BuildPoolTool::Init(engine::SceneObject* car) {
  role = car;
  isCount = true;
}

void BuildPoolTool::onEnable() { AddEvent(); }
void BuildPoolTool::onDisable() { RemoveEvent(); }

void BuildPoolTool::AddEvent() {
  EventCenter::AddListener(EventEnum::BuildZChange, EventListener(this, &BuildPoolTool::OnBuildZChange));
}

void BuildPoolTool::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::BuildZChange, EventListener(this, &BuildPoolTool::OnBuildZChange));
}

void BuildPoolTool::OnBuildZChange(const EventPayload& obj) {
  const float* carZ = obj.get<float>();
  if (!carZ || !isCount) return;
  // For a building at z 100, a car at 140 leaves it standing and one at 141 sends it back.
  if (*carZ - transform().position().z > kBehind) {
    isCount = false;
    ReturnToPool(object());
  }
}
