/*
 * Splits a frame's work in two. render() collects a pass per camera, counts and lists what each
 * drew, records the clear colours and leaves a pointer to the frame; sortPasses() later takes that
 * pointer, sorts the same passes, adds their material changes to the counts and fills the ordered
 * list. The read-backs turn the recorded clear colours into flat images.
 */
#include "engine/render/NullRenderer.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine::render {
namespace {

Image filled(int width, int height, Color color) {
  const Color32 c = color.to32();
  Image image{width, height, {}};
  // The cast comes first so that the whole product is worked out in std::size_t, not int.
  image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = c.r;
    image.pixels[i + 1] = c.g;
    image.pixels[i + 2] = c.b;
    image.pixels[i + 3] = c.a;
  }
  return image;
}

}  // namespace

NullRenderer::NullRenderer(glm::ivec2 screenSize) : screenSize_(glm::max(screenSize, glm::ivec2(1))) {}

void NullRenderer::setScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

void NullRenderer::render(const FrameDescription& frame) {
  stats_ = {};
  drawnSet_.clear();
  cameraOrder(frame, order_);
  // Grows but never shrinks: after a frame with fewer cameras the spare passes stay for a later
  // one.
  if (passes_.size() < order_.size()) passes_.resize(order_.size());
  passCount_ = order_.size();
  for (std::size_t drawn = 0; drawn < passCount_; ++drawn) {
    const CameraView& camera = frame.cameras[order_[drawn]];
    CameraPass& pass = passes_[drawn];
    collectPass(frame, camera, glm::vec2(screenSize_), pass);
    countDrawn(pass, stats_);
    listDrawn(pass, frame, drawnSet_);
    if (camera.clear == ClearMode::Color) {
      if (camera.target)
        targetClears_[camera.target->id()] = camera.clearColor;
      else
        screenClear_ = camera.clearColor;
    }
  }
  countUi(frame.ui, stats_);
  // Replaces the pointer of an earlier frame that was never sorted.
  unsorted_ = &frame;
}

void NullRenderer::sortPasses() const {
  const FrameDescription& frame = *unsorted_;
  // Cleared so that a second read does not add the material changes to stats_ again.
  unsorted_ = nullptr;
  drawn_.clear();
  for (std::size_t drawn = 0; drawn < passCount_; ++drawn) {
    CameraPass& pass = passes_[drawn];
    sortPass(frame, pass);
    countMaterialChanges(pass, stats_);
    listDrawn(pass, frame, drawn_);
  }
}

std::optional<Image> NullRenderer::readFrame() { return filled(screenSize_.x, screenSize_.y, screenClear_); }

std::optional<Image> NullRenderer::readRenderTexture(const RenderTexture& target) {
  const auto it = targetClears_.find(target.id());
  return filled(target.width(), target.height(), it == targetClears_.end() ? Color::clear() : it->second);
}

}  // namespace engine::render
