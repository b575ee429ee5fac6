#pragma once
// Writes the application's version (the World's AppVersion service) into a label on the first
// frame; without a label set, it takes the text on its own object. With no version source
// the label is left empty and one warning is logged.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

class SetVersionText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> tex;

 protected:
  void onStart() override;
};
