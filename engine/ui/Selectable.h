#pragma once
// Base of the interactive controls: interactable (and its canvas groups), pointer and
// selection state, and a colour-tint transition on a target graphic. The tint is applied at
// once on each state change.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroupChain.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color selected{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  [[nodiscard]] const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors);
  // The graphic the tint goes to; the Graphic on this object when not set.
  [[nodiscard]] Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  [[nodiscard]] bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // interactable and every canvas group above allows interaction.
  [[nodiscard]] bool isInteractable() const;
  [[nodiscard]] State currentState() const;

  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onPointerEnter(PointerEventData& data) override;
  void onPointerExit(PointerEventData& data) override;
  void onSelect() override;
  void onDeselect() override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void applyState();

 private:
  ColorBlock colors_;
  Ref<Graphic> target_;
  bool targetSet_ = false;
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
  bool selected_ = false;
  State applied_ = State::Normal;
  bool appliedOnce_ = false;
  mutable CanvasGroupChain groups_;  // asked every frame (onUpdate)
};

}  // namespace engine::ui
