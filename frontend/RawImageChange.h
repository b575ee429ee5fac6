#pragma once
// The cover of a song row: shows a loaded cover texture at full scale.
#include "engine/render/TextureRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RawImage;
}

class RawImageChange : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::RawImage> rawImage;  // the raw image of this object, found on first use

  void SetTexttureToRawImage(const engine::render::TextureRef& texture);
};
