#pragma once
// A Selectable that raises onClick when tapped while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  void onPointerClick(PointerEventData& data) override;
  // What a tap does, for code that presses the button itself.
  void press();
};

}  // namespace engine::ui
