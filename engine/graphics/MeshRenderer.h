#pragma once
// Draws a mesh at its object's transform: one material per submesh (the last one repeats).
#include "engine/graphics/WorldBoundsCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<render::Mesh> mesh, std::shared_ptr<render::Material> material)
      : mesh(std::move(mesh)), materials{std::move(material)} {}

  std::shared_ptr<render::Mesh> mesh;
  std::vector<std::shared_ptr<render::Material>> materials;
  int sortingOrder = 0;

  // The first material, made unique to this renderer on first write (so changing one block's
  // colour does not recolour every block sharing the material).
  render::Material& material();
  const std::shared_ptr<render::Material>& sharedMaterial() const;

  // Whether a camera drew it in the World's latest render, this frame's or the last one's (see
  // RenderSystem). Work that only shows on screen, a spin, can wait while it is false.
  [[nodiscard]] bool isVisible() const;

  // The mesh's bounds in the world, for the render stage; needs a mesh. `worldVersion` and
  // `model` are this renderer's transform's (see WorldBoundsCache).
  const render::Sphere& worldBounds(std::uint32_t worldVersion, const glm::mat4& model) {
    return worldBounds_.sphere(worldVersion, model, *mesh);
  }

 private:
  friend class RenderSystem;
  bool ownsFirstMaterial_ = false;
  // The World's frame counts of the last render that gathered it and of the last that drew it.
  std::uint64_t gatheredInFrame_ = 0;
  std::uint64_t drawnInFrame_ = 0;  // 0: never
  WorldBoundsCache worldBounds_;
};

}  // namespace engine
