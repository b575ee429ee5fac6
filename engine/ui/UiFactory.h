#pragma once
// Small builders for UI objects, used by scene code and tests.
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::ui {

// A screen-space canvas scaled from the 1080×1920 portrait reference.
inline SceneObject& createCanvas(World& world, std::string name = "Canvas", SceneObject* parent = nullptr) {
  SceneObject& object = world.createObject(std::move(name), parent);
  object.addComponent<RectTransform>();
  object.addComponent<CanvasScaler>();
  object.addComponent<Canvas>();
  return object;
}

// An object with a RectTransform under `parent`.
inline SceneObject& createElement(World& world, std::string name, SceneObject& parent) {
  SceneObject& object = world.createObject(std::move(name), &parent);
  object.addComponent<RectTransform>();
  return object;
}

inline RectTransform& rectOf(SceneObject& object) { return object.getOrAddComponent<RectTransform>(); }

}  // namespace engine::ui
