#pragma once
// An on/off switch. In a group that does not allow switching off, tapping the toggle that is
// on does nothing, and turning one on turns the others off.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  UiEvent<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  // Shown while on (enabled), hidden while off.
  void setGraphic(Graphic* graphic);
  [[nodiscard]] Graphic* graphic() const { return graphic_.get(); }

  [[nodiscard]] ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void onPointerClick(PointerEventData& data) override;

 protected:
  void onEnable() override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void updateGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  [[nodiscard]] bool anyTogglesOn() const;
  [[nodiscard]] std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);
  [[nodiscard]] const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void add(Toggle& toggle);
  void remove(Toggle& toggle);
  void notifyOn(Toggle& toggle, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
