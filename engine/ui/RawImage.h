/*
 * Holds a texture and uv window for a graphic, requesting a mesh rebuild whenever either is set.
 */
#pragma once
// A texture (or render target) drawn over the rectangle with an adjustable uv window.
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  [[nodiscard]] const render::TextureRef& texture() const { return texture_; }
  void setTexture(render::TextureRef texture) {
    texture_ = std::move(texture);
    setVerticesDirty();
  }
  [[nodiscard]] const render::Rect& uvRect() const { return uvRect_; }
  void setUvRect(const render::Rect& uv) {
    uvRect_ = uv;
    setVerticesDirty();
  }
  [[nodiscard]] render::TextureRef mainTexture() const override { return texture_; }
  // Reads the id from the held reference, without the copy mainTexture() returns.
  [[nodiscard]] render::ResourceId mainTextureId() const override { return texture_.id(); }

 protected:
  void populateMesh(UiMesh& mesh) override;

 private:
  render::TextureRef texture_;
  // Spans uv (0, 0) to (1, 1); a size of 2 would make populateMesh() end at 2.
  render::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
