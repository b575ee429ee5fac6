#pragma once
// What the immediate-mode helpers keep between calls within one overlay frame.
#include "engine/overlay/ImmediateGui.h"

#include <set>
#include <vector>

namespace engine::overlay {

struct State {
  float fontPixels = 32.0f;
  int depth = 0;
  std::set<int> depthsUsed;
  std::vector<render::TextureRef> textures;  // ImGui texture id = index + 2
  std::vector<gui::Rect> pointerAreas;       // buttons drawn this frame

  void beginFrame(float pixels) {
    fontPixels = pixels;
    depth = 0;
    depthsUsed.clear();
    pointerAreas.clear();
  }
  // Stacks the depth windows so a lower depth is drawn last, on top.
  void endFrame();
};

}  // namespace engine::overlay
