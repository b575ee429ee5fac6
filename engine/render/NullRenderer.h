#pragma once
// The headless backend: makes no GL call, sorts and counts exactly what the GL backend
// would draw. It has no pixels: a frame it "reads back" is filled with the clear colour of
// the last camera that cleared it (black when none did).
// Headless, nothing needs the drawing order but tests and tools, so render() culls and counts
// and the sort waits until drawnItems() or lastStats() is first read; a frame nobody asked
// about is never sorted. Each pass then sorts from the order of the last frame that was.
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <unordered_map>
#include <vector>

namespace engine::render {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 screenSize = {540, 960});

  void render(const FrameDescription& frame) override;
  [[nodiscard]] const FrameStats& lastStats() const override {
    sortWhenAsked();
    return stats_;
  }
  [[nodiscard]] const std::vector<std::uint32_t>& drawnItems() const override {
    sortWhenAsked();
    return drawn_;
  }
  [[nodiscard]] const std::vector<std::uint32_t>& drawnSet() const override { return drawnSet_; }
  [[nodiscard]] std::optional<Image> readFrame() override;
  [[nodiscard]] std::optional<Image> readRenderTexture(const RenderTexture& target) override;
  [[nodiscard]] glm::ivec2 screenSize() const override { return screenSize_; }
  void setScreenSize(glm::ivec2 size) override;
  void release(ResourceId) override {}

 private:
  // Sorts the last frame's passes, counts their material changes and lists what they drew, the
  // first time after a render(). Const: reading the results does not change them.
  void sortWhenAsked() const {
    if (unsorted_) sortPasses();
  }
  void sortPasses() const;

  glm::ivec2 screenSize_;
  std::vector<std::uint32_t> drawnSet_;  // in submission order per pass
  Color screenClear_ = Color::black();
  std::unordered_map<ResourceId, Color> targetClears_;
  std::vector<std::size_t> order_;  // kept between frames, so a frame does not allocate
  // The state sortPasses() completes. Between a render() and the first read, `unsorted_` is
  // its frame (the caller keeps it until the next render) and the passes are in submission
  // order; `stats_` lacks only the material changes.
  mutable const FrameDescription* unsorted_ = nullptr;
  mutable FrameStats stats_;
  mutable std::vector<std::uint32_t> drawn_;
  // One per camera, in drawing order, so each sorts from its last sorted frame; the frame's
  // cameras use the first `passCount_`.
  mutable std::vector<CameraPass> passes_;
  std::size_t passCount_ = 0;
};

}  // namespace engine::render
