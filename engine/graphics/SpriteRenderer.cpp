/*
 * Turns a sprite into a textured quad and its material. The setters only mark the quad dirty;
 * mesh() or material(), whichever is read first, rebuilds both, so several edits between frames
 * cost one rebuild. The material is made once and then only given the new texture.
 */
#include "engine/graphics/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::setSprite(std::optional<render::Sprite> sprite) {
  sprite_ = std::move(sprite);
  dirty_ = true;
}

void SpriteRenderer::setColor(Color color) {
  color_ = color;
  dirty_ = true;
}

void SpriteRenderer::setFlip(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  dirty_ = true;
}

void SpriteRenderer::rebuild() {
  dirty_ = false;
  if (!sprite_ || !sprite_->texture) {
    // A null mesh makes RenderSystem skip this sprite; a material made earlier stays for the next
    // one.
    mesh_.reset();
    return;
  }
  const render::Sprite& s = *sprite_;
  const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f;
  const glm::vec2 size = s.rect.size() / ppu;
  // 100x50 pixels at 100 per unit with pivot (0.5, 0.5) give size (1, 0.5), spanning (-0.5, -0.25)
  // to (0.5, 0.25).
  const glm::vec2 min = -s.pivot * size;
  const glm::vec2 max = min + size;
  const render::Rect uv = s.uvRect();
  float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
  // Flipping swaps texture coordinates, not corners, so the triangles keep their winding.
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  MeshData data;
  data.name = s.name;
  // Facing -z, towards a camera looking along +z; bottom-left, top-left, top-right, bottom-right.
  data.positions = {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}};
  data.normals.assign(4, glm::vec3(0, 0, -1));
  data.uvs = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  data.colors.assign(4, color_.to32());
  data.submeshes = {{0, 1, 2, 0, 2, 3}};
  data.recalculateBounds();
  if (!mesh_) mesh_ = std::make_shared<render::Mesh>();
  mesh_->setData(std::move(data));
  if (!material_) {
    material_ = std::make_shared<render::Material>(render::ShaderId::VertexColor, "sprite");
    material_->setRenderQueue(render::queue::Transparent);
  }
  material_->setMainTexture(render::TextureRef(s.texture));
}

std::shared_ptr<const render::Mesh> SpriteRenderer::mesh() {
  if (dirty_) rebuild();
  return mesh_;
}

std::shared_ptr<const render::Material> SpriteRenderer::material() {
  if (dirty_) rebuild();
  return material_;
}

}  // namespace engine
