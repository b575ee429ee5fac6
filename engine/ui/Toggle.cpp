/*
 * Switches toggles on and off and keeps a group's members in step. Changes made by the setters and
 * by clicks pass through Toggle::set, which applies the group's rule, has the group turn the
 * others off, then updates the graphic and calls listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The last toggle on in a strict group stays on.
  if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->anyTogglesOn() && g->activeToggles().size() == 1) {
    return;
  }
  // Stored before the group is told, so listeners of the toggles being turned off already see this
  // one on.
  isOn_ = on;
  if (on && g) g->notifyOn(*this, notify);
  updateGraphic();
  if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  updateGraphic();
}

void Toggle::updateGraphic() {
  if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (group) {
    group->add(*this);
    // A toggle that is on when it joins wins: the others go off, with their events.
    if (isOn_) group->notifyOn(*this, true);
  }
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  updateGraphic();
}

void Toggle::onDestroy() {
  if (ToggleGroup* g = group_.get()) g->remove(*this);
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_) {
    if (t && t->isOn()) out.push_back(t.get());
  }
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  // Lifted for the loop, or set would refuse to turn off the last toggle of a strict group.
  const bool old = allowSwitchOff;
  allowSwitchOff = true;
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (t) t->set(false, notify);
  }
  allowSwitchOff = old;
}

void ToggleGroup::add(Toggle& toggle) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.get() == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::notifyOn(Toggle& toggle, bool notify) {
  // Iterates over a copy, as a listener may add or remove toggles meanwhile.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
    if (!t || t.get() == &toggle || !t->isOn()) continue;
    t->isOn_ = false;
    t->updateGraphic();
    if (notify) t->onValueChanged.invoke(false);
  }
}

}  // namespace engine::ui
