#pragma once
// The drawing backend. Each frame the scene layer hands over a FrameDescription; the
// renderer draws it (or, for the null backend, only counts it). The frame must stay as it was
// until the next render(): the null backend works out the drawing order only when someone
// reads it, from the frame's items.
// GPU copies of meshes and textures are cached by id and refreshed when their revision
// changes; an entry whose resource has been destroyed is freed at the next frame, and
// release() frees one at once.
#include "engine/render/Frame.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::render {

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void render(const FrameDescription& frame) = 0;
  [[nodiscard]] virtual const FrameStats& lastStats() const = 0;
  // The items the last render() drew, as indices into its frame's items, in drawing order (an
  // item two cameras drew is there twice).
  [[nodiscard]] virtual const std::vector<std::uint32_t>& drawnItems() const = 0;
  // The same items in no particular order, for a caller that needs only which were drawn: it
  // does not make the null backend work out the order.
  [[nodiscard]] virtual const std::vector<std::uint32_t>& drawnSet() const = 0;

  // The screen as drawn by the last render(), top row first. With the GL backend, call it
  // before the window presents the frame.
  [[nodiscard]] virtual std::optional<Image> readFrame() = 0;
  [[nodiscard]] virtual std::optional<Image> readRenderTexture(const RenderTexture& target) = 0;

  [[nodiscard]] virtual glm::ivec2 screenSize() const = 0;
  virtual void setScreenSize(glm::ivec2 size) = 0;

  virtual void release(ResourceId id) = 0;
};

}  // namespace engine::render
