#pragma once
// The headless backend: makes no GL call, sorts and counts exactly what the GL backend
// would draw. It has no pixels: a frame it "reads back" is filled with the clear colour of
// the last camera that cleared it (black when none did).
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <unordered_map>
#include <vector>

namespace engine::render {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 screenSize = {540, 960});

  FrameStats render(const FrameDescription& frame) override;
  [[nodiscard]] const FrameStats& lastStats() const override { return stats_; }
  [[nodiscard]] const std::vector<std::uint32_t>& drawnItems() const override { return drawn_; }
  [[nodiscard]] std::optional<Image> readFrame() override;
  [[nodiscard]] std::optional<Image> readRenderTexture(const RenderTexture& target) override;
  [[nodiscard]] glm::ivec2 screenSize() const override { return screenSize_; }
  void setScreenSize(glm::ivec2 size) override;
  void release(ResourceId) override {}

 private:
  glm::ivec2 screenSize_;
  FrameStats stats_;
  std::vector<std::uint32_t> drawn_;
  Color screenClear_ = Color::black();
  std::unordered_map<ResourceId, Color> targetClears_;
  std::vector<std::size_t> order_;  // kept between frames, so a frame does not allocate
  std::vector<CameraPass> passes_;  // one per camera, in drawing order, so each sorts from its last frame
};

}  // namespace engine::render
