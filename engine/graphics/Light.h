#pragma once
// A directional light: it shines along its object's forward. The first enabled one lights the frame.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
};

}  // namespace engine
