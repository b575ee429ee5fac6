#pragma once
// An invisible touch target: a graphic with an empty mesh. It draws nothing but is hit like
// any graphic, so it catches touches over its rectangle.
#include "engine/ui/Graphic.h"

class UIRayCast : public engine::ui::Graphic {
 protected:
  void populateMesh(engine::ui::UiMesh& mesh) override { mesh.clear(); }
};
