/*
 * Keeps the pressed, hovered and selected flags that events set, reduces them to one State and
 * tints the target graphic to match. The handlers change a flag and then call applyState, which
 * does nothing while the state is unchanged, so onUpdate can call it every frame.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::setColors(const ColorBlock& colors) {
  colors_ = colors;
  // The state is the same but its colour may not be, so the early return in applyState must be
  // bypassed.
  appliedOnce_ = false;
  applyState();
}

Graphic* Selectable::targetGraphic() const {
  // targetSet_ tells "never set" from "set to null": an explicit null turns tinting off instead of
  // falling back to this object's Graphic.
  if (targetSet_) return target_.get();
  return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  // Must run before target_ changes, while targetGraphic() still finds the old graphic.
  if (Graphic* old = targetGraphic(); old && old != graphic) old->setTint(Color::white());
  target_ = graphic;
  targetSet_ = true;
  appliedOnce_ = false;
  applyState();
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Otherwise a control disabled while held would show Pressed when enabled again.
  if (!on) pressed_ = false;
  applyState();
}

bool Selectable::isInteractable() const { return interactable_ && groups_.evaluate(object()).interactable; }

// The order is the priority: a control both hovered and selected shows Highlighted.
Selectable::State Selectable::currentState() const {
  if (!isInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  if (selected_) return State::Selected;
  return State::Normal;
}

void Selectable::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  applyState();
}
void Selectable::onPointerUp(PointerEventData&) {
  pressed_ = false;
  applyState();
}
void Selectable::onPointerEnter(PointerEventData&) {
  hovered_ = true;
  applyState();
}
void Selectable::onPointerExit(PointerEventData&) {
  hovered_ = false;
  applyState();
}
void Selectable::onSelect() {
  selected_ = true;
  applyState();
}
void Selectable::onDeselect() {
  selected_ = false;
  applyState();
}

void Selectable::onEnable() {
  appliedOnce_ = false;
  applyState();
}

void Selectable::onDisable() {
  pressed_ = hovered_ = false;
  if (Graphic* g = targetGraphic()) g->setTint(Color::white());
}

// A canvas group may change interactability without telling us.
void Selectable::onUpdate() { applyState(); }

void Selectable::applyState() {
  const State state = currentState();
  if (appliedOnce_ && state == applied_) return;
  applied_ = state;
  appliedOnce_ = true;
  Graphic* g = targetGraphic();
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors_.normal;
  switch (state) {
    case State::Normal: c = colors_.normal; break;
    case State::Highlighted: c = colors_.highlighted; break;
    case State::Pressed: c = colors_.pressed; break;
    case State::Selected: c = colors_.selected; break;
    case State::Disabled: c = colors_.disabled; break;
  }
  const float m = colors_.colorMultiplier;
  // The multiplier scales alpha too: 0.5 with a multiplier of 0.5 gives 0.25.
  g->setTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

}  // namespace engine::ui
