/*
 * Takes a snapshot of the lights, mesh renderers and ambient colour, and writes it back on
 * request. Saving has to come first, since applying reads only what the last save left in the
 * members. Lights and renderers are held through Refs, so those that no longer resolve are passed
 * over.
 */
#include "devtools/Test.h"

#include "devtools/CustomTimer.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace devtools {

void Test::SaveLightmapSettings() {
  // Starting from empty lists makes a second save replace the first instead of adding to it.
  _lightmapInfos.clear();
  _rendererInfos.clear();
  for (engine::Light* light : object().getComponentsInChildren<engine::Light>(true)) {
    _lightmapInfos.push_back({light, light->color, light->intensity});
  }
  for (engine::MeshRenderer* renderer : object().getComponentsInChildren<engine::MeshRenderer>(true)) {
    _rendererInfos.push_back({renderer});
  }
  _lightmapHDR = engine::RenderSystem::of(world()).ambient;
  saved_ = true;
}

void Test::ApplyLightmapSettings() {
  if (!saved_ || _lightmapInfos.empty()) return;
  for (const LightmapInfo& info : _lightmapInfos) {
    if (engine::Light* light = info.light.get()) {
      light->color = info.Color;
      light->intensity = info.intensity;
    }
  }
  engine::RenderSystem::of(world()).ambient = _lightmapHDR;
}

void Test::ApplyLightmapSettingsForStandardShader() {
  const CustomTimer timer("ApplyLightmapSettingsForStandardShader", 1);
  // If this returns early because nothing was restored, the loop below still runs over the
  // recorded renderers.
  ApplyLightmapSettings();
  for (const RendererInfo& info : _rendererInfos) {
    engine::MeshRenderer* renderer = info.Renderer.get();
    if (!renderer) continue;
    for (const auto& material : renderer->materials) {
      if (material) material->setShader(engine::render::ShaderId::Lit);
    }
  }
}

}  // namespace devtools
