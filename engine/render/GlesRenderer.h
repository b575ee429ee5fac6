#pragma once
// The OpenGL ES 3.0 backend (also runs on desktop GL 3.3 core). Needs a current GL context,
// made by engine/platform/SdlWindow; every call must come from that context's thread.
// Meshes, textures and render targets are uploaded on first use and kept by id.
#include "engine/render/DrawList.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Renderer.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::render {

class GlesRenderer final : public Renderer {
 public:
  // Logs and returns nothing when the shaders do not build on this context.
  [[nodiscard]] static std::unique_ptr<GlesRenderer> create(GlDialect dialect, glm::ivec2 screenSize);
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  void render(const FrameDescription& frame) override;
  [[nodiscard]] const FrameStats& lastStats() const override { return stats_; }
  [[nodiscard]] const std::vector<std::uint32_t>& drawnItems() const override { return drawn_; }
  [[nodiscard]] const std::vector<std::uint32_t>& drawnSet() const override { return drawn_; }
  [[nodiscard]] std::optional<Image> readFrame() override;
  [[nodiscard]] std::optional<Image> readRenderTexture(const RenderTexture& target) override;
  [[nodiscard]] glm::ivec2 screenSize() const override { return screenSize_; }
  void setScreenSize(glm::ivec2 size) override;
  void release(ResourceId id) override;

  // GPU objects alive now (for leak checks and the debug overlay).
  [[nodiscard]] std::size_t cachedMeshes() const { return meshes_.size(); }
  [[nodiscard]] std::size_t cachedTextures() const { return textures_.size(); }
  [[nodiscard]] std::size_t cachedTargets() const { return targets_.size(); }

 private:
  struct MeshProgram {
    unsigned program = 0;
    int model = -1, normalMatrix = -1, view = -1, projection = -1, mainTexST = -1, mainTex = -1, color = -1;
    int lightDirection = -1, lightColor = -1, ambient = -1, emission = -1;
    int fogMode = -1, fogColor = -1, fogParams = -1;
  };
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::vector<std::pair<std::size_t, std::size_t>> submeshes;  // (first index, count)
    std::uint32_t revision = 0;
    bool broken = false;
    std::weak_ptr<const Mesh> owner;
  };
  struct GpuTexture {
    unsigned texture = 0;
    std::uint32_t revision = 0;
    std::weak_ptr<const Texture> owner;
  };
  struct GpuTarget {
    unsigned framebuffer = 0, color = 0, depth = 0;
    std::weak_ptr<const RenderTexture> owner;
  };

  GlesRenderer(GlDialect dialect, glm::ivec2 screenSize) : dialect_(dialect), screenSize_(screenSize) {}
  bool init();
  void sweep();
  const GpuMesh* meshFor(const std::shared_ptr<const Mesh>& mesh);
  unsigned textureFor(const TextureRef& ref);
  const GpuTarget* targetFor(const std::shared_ptr<const RenderTexture>& target);
  void drawPass(const FrameDescription& frame, const CameraPass& pass);
  void drawCommand(const FrameDescription& frame, const CameraPass& pass, const DrawCommand& command);
  void drawUi(const std::vector<UiBatch>& batches);
  std::optional<Image> readPixels(unsigned framebuffer, int width, int height);

  GlDialect dialect_;
  glm::ivec2 screenSize_;
  FrameStats stats_;
  std::vector<std::uint32_t> drawn_;
  std::array<MeshProgram, 6> programs_{};
  unsigned uiProgram_ = 0;
  int uiScreenSize_ = -1, uiMainTex_ = -1;
  unsigned uiVao_ = 0, uiVertexBuffer_ = 0, uiIndexBuffer_ = 0;
  unsigned whiteTexture_ = 0;
  std::unordered_map<ResourceId, GpuMesh> meshes_;
  std::unordered_map<ResourceId, GpuTexture> textures_;
  std::unordered_map<ResourceId, GpuTarget> targets_;
  std::vector<std::size_t> order_;  // kept between frames, so a frame does not allocate
  CameraPass pass_;
  const MeshProgram* boundProgram_ = nullptr;
};

}  // namespace engine::render
