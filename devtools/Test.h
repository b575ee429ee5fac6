#pragma once
// Saves and restores a scene's lighting. Our renderer has no baked lightmaps: what a scene's
// lighting is made of here is the ambient colour and the directional lights, so those are what
// is recorded and put back (the ambient stands where the lightmap decode colour would, each
// light where a lightmap would). The standard-shader form also puts every recorded renderer's
// materials back on the lit shader.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace devtools {

class Test : public engine::Behaviour {
 public:
  struct LightmapInfo {
    engine::Ref<engine::Light> light;
    engine::Color Color;
    float intensity = 1;
  };
  struct RendererInfo {
    engine::Ref<engine::MeshRenderer> Renderer;
  };

  engine::Color _lightmapHDR;  // the ambient colour
  std::vector<LightmapInfo> _lightmapInfos;
  std::vector<RendererInfo> _rendererInfos;

  // Records the lights and renderers below this object and the ambient colour.
  void SaveLightmapSettings();
  // Puts the recorded lights and ambient back (nothing when no light was recorded).
  void ApplyLightmapSettings();
  void ApplyLightmapSettingsForStandardShader();

 private:
  bool saved_ = false;
};

// A scene component with nothing to do.
class TestSimple : public engine::Behaviour {};

}  // namespace devtools
