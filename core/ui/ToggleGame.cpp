/*
 * Looks up the toggle and its parts by name at creation, then switches the parts from the toggle's
 * change event. A part that was not found is skipped when the look changes.
 */
#include "core/ui/ToggleGame.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace {
// A direct child first, else the first descendant of that name.
engine::SceneObject* part(const engine::SceneObject& root, std::string_view name) {
  if (engine::SceneObject* child = root.findChild(name)) return child;
  return root.findInDescendants(name);
}
}  // namespace

void ToggleGame::onCreate() {
  toggle = getComponent<engine::ui::Toggle>();
  choose = part(object(), "Image2");
  nochoose = part(object(), "Image");
  // The lookups above replace whatever their fields held, but back keeps its earlier value when
  // there is no "Background" object.
  if (engine::SceneObject* background = part(object(), "Background")) back = background->getComponent<engine::ui::Image>();
  if (!toggle) {
    engine::log::warn("ui", "{}: toggle look without a toggle", object().name());
    return;
  }
  toggle->onValueChanged.addListener(*this, [this](bool isOn) { OnValueChanged(isOn); });
}

void ToggleGame::OnValueChanged(bool isOn) {
  if (engine::SceneObject* on = choose.get()) on->setActive(isOn);
  if (engine::SceneObject* off = nochoose.get()) off->setActive(!isOn);
  if (engine::ui::Image* image = back.get()) image->setSprite(isOn ? CHO : noCHO);
}
