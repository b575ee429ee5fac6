#pragma once
// The render stage of the frame: gathers the cameras, the light, every visible mesh renderer
// and particle system of the World into one FrameDescription, appends the UI and overlay
// batches, and hands it to the renderer (GL in a window, null headless).
#include "engine/graphics/QualitySettings.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
struct Particle;
class SpriteRenderer;
class TextMesh;
class World;

class RenderSystem {
 public:
  // Makes `out` (the last frame's UI batches) this frame's, reusing their storage.
  using UiSource = std::function<void(std::vector<render::UiBatch>& out)>;

  RenderSystem(World& world, std::unique_ptr<render::Renderer> renderer);
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The World's system; made with the null renderer (540x960) on first use.
  static RenderSystem& of(World& world);

  render::Renderer& renderer() { return *renderer_; }
  QualitySettings& quality() { return quality_; }
  render::Fog fog;
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};

  // Called each frame for the UI canvases' batches (set by the UI toolkit); see UiSource.
  void setUiSource(UiSource source) { uiSource_ = std::move(source); }

  // Builds and draws the frame; `overlay` batches go on top of everything.
  void renderFrame(std::vector<render::UiBatch> overlay = {});
  // The last frame's stats. Headless, reading them has the renderer work out that frame's
  // drawing order (see NullRenderer), which the frame itself does not need.
  const render::FrameStats& lastStats() const { return renderer_->lastStats(); }
  const render::FrameDescription& lastFrame() const { return frame_; }

 private:
  void gather();
  // The next of this frame's items, reusing last frame's, made by `owner` when a mesh renderer
  // made it. Inline: it runs once per item.
  render::DrawItem& nextItem(MeshRenderer* owner = nullptr) {
    if (itemCount_ == itemOwners_.size()) addItem();
    itemOwners_[itemCount_] = owner;
    return frame_.items[itemCount_++];
  }
  // Out of line, so the inline part stays small enough to be inlined everywhere: items are
  // added only while a scene grows.
  void addItem();

  World& world_;
  std::unique_ptr<render::Renderer> renderer_;
  QualitySettings quality_;
  UiSource uiSource_;
  render::FrameDescription frame_;
  // Particles are drawn one mesh per layer, so a camera that sees only its own layer shows them.
  // Each layer keeps its buffers (the ones not in the mesh) for reuse.
  struct ParticleLayer {
    std::shared_ptr<render::Mesh> mesh;
    MeshData data;
    glm::vec3 lo{0.0f}, hi{0.0f};  // the corners' bounds so far, valid while quads > 0
    std::size_t quads = 0;          // this frame's so far
  };
  static void appendBillboards(const std::vector<Particle>& particles, const glm::vec3& right, const glm::vec3& up,
                               ParticleLayer& layer);
  static void startParticleLayer(ParticleLayer& layer);
  static void finishParticleLayer(ParticleLayer& layer);
  std::map<int, ParticleLayer> particleLayers_;
  std::shared_ptr<render::Material> particleMaterial_;
  size_t itemCount_ = 0;  // items of this frame so far
  // The mesh renderer that made each item (null for the others), to tell it after the frame
  // that a camera drew it.
  std::vector<MeshRenderer*> itemOwners_;
  void noteDrawnRenderers();
};

}  // namespace engine
