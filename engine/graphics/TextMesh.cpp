/*
 * Lays text out into a mesh with one material per atlas page. Setters mark it dirty and mesh()
 * rebuilds when needed. materials() does not rebuild, so mesh() has to be called first in a frame,
 * as RenderSystem does.
 */
#include "engine/graphics/TextMesh.h"

#include "engine/text/TextGeometry.h"

namespace engine {

void TextMesh::setFont(std::shared_ptr<text::Font> font) {
  font_ = std::move(font);
  dirty_ = true;
}

void TextMesh::setText(std::string text) {
  // Setting the same text every frame costs no rebuild.
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void TextMesh::setSettings(const text::TextSettings& settings) {
  settings_ = settings;
  dirty_ = true;
}

void TextMesh::setUnitsPerPixel(float units) {
  unitsPerPixel_ = units > 0.0f ? units : 0.01f;
  dirty_ = true;
}

void TextMesh::rebuild() {
  dirty_ = false;
  if (!font_ || text_.empty()) {
    mesh_.reset();
    return;
  }
  text::TextLayout layout = text::layoutText(*font_, text_, settings_);
  // Laying out may grow the atlas, which moves earlier glyphs; lay out again on the new pages.
  if (layout.atlasGeneration != font_->atlas().generation()) layout = text::layoutText(*font_, text_, settings_);
  generation_ = font_->atlas().generation();
  // Centre the layout box on the object.
  MeshData data = text::textMesh(layout, font_->atlas(), unitsPerPixel_, -settings_.extents * 0.5f);
  if (!mesh_) mesh_ = std::make_shared<render::Mesh>();
  mesh_->setData(std::move(data));
  const auto& pages = font_->atlas().pages();
  // Materials are added but not removed, so there can be more of them than pages; each index
  // matches the page of the same number.
  while (materials_.size() < pages.size()) {
    auto material = std::make_shared<render::Material>(render::ShaderId::Ui, "text");
    materials_.push_back(std::move(material));
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    materials_[i]->setMainTexture(render::TextureRef(std::shared_ptr<const render::Texture>(pages[i])));
  }
}

std::shared_ptr<const render::Mesh> TextMesh::mesh() {
  // The atlas belongs to the font, so it can change without an edit here, and the mesh must then
  // be laid out again.
  if (dirty_ || (font_ && font_->atlas().generation() != generation_)) rebuild();
  return mesh_;
}

}  // namespace engine
