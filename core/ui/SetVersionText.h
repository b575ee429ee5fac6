#pragma once
// Writes the application's version (the build configuration's VERSION) into a label on the
// first frame; without a label set, it takes the text on its own object.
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
