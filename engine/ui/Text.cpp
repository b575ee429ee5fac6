/*
 * Lays out a string with a font and emits one textured quad per glyph into the UI mesh. Setters
 * store a setting and mark what it affects; populateMesh later builds the layout and remembers the
 * atlas generation its uvs belong to, which meshStale compares with the font's current one.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Text and most settings can alter the preferred size as well as the glyphs, so both the mesh and
// the surrounding layout are marked.
void Text::changed() {
  setVerticesDirty();
  if (auto* rt = getComponent<RectTransform>()) rt->markLayoutDirty();
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}
void Text::setFont(std::shared_ptr<text::Font> font) {
  font_ = std::move(font);
  changed();
}
void Text::setFontSize(int size) {
  settings_.fontSize = size;
  changed();
}
void Text::setAlignment(text::TextAnchor anchor) {
  settings_.alignment = anchor;
  // Alignment is treated as moving glyphs only, so no layout pass is requested.
  setVerticesDirty();
}
void Text::setLineSpacing(float spacing) {
  settings_.lineSpacing = spacing;
  changed();
}
void Text::setRichText(bool on) {
  settings_.richText = on;
  changed();
}
void Text::setHorizontalOverflow(text::HorizontalOverflow mode) {
  settings_.horizontalOverflow = mode;
  changed();
}
void Text::setVerticalOverflow(text::VerticalOverflow mode) {
  settings_.verticalOverflow = mode;
  changed();
}
void Text::setBestFit(bool on, int minSize, int maxSize) {
  settings_.bestFit = on;
  settings_.minSize = minSize;
  settings_.maxSize = maxSize;
  changed();
}

text::TextSettings Text::currentSettings() const {
  text::TextSettings s = settings_;
  // Colour and extents are read afresh here, so the stored settings need not follow the rectangle.
  s.color = color();
  s.extents = rectTransform().size();
  return s;
}

render::TextureRef Text::mainTexture() const {
  // The first atlas page is the one texture exposed, which is why populateMesh skips glyphs on
  // other pages.
  if (!font_ || font_->atlas().pages().empty()) return {};
  return render::TextureRef(std::shared_ptr<const render::Texture>(font_->atlas().pages().front()));
}

render::ResourceId Text::mainTextureId() const {
  if (!font_ || font_->atlas().pages().empty()) return 0;
  const auto& page = font_->atlas().pages().front();
  return page ? page->id() : 0;
}

float Text::preferredWidth() const {
  if (!font_ || text_.empty()) return 0.0f;
  return text::preferredWidth(*font_, text_, currentSettings());
}

float Text::preferredHeight() const {
  if (!font_ || text_.empty()) return 0.0f;
  return text::preferredHeight(*font_, text_, currentSettings());
}

bool Text::meshStale() const { return font_ && layout_.atlasGeneration != font_->atlas().generation(); }

void Text::populateMesh(UiMesh& mesh) {
  layout_ = {};
  if (!font_ || text_.empty()) {
    // Records the generation even with nothing to draw, so meshStale does not report an empty text
    // as out of date.
    if (font_) layout_.atlasGeneration = font_->atlas().generation();
    return;
  }
  layout_ = text::layoutText(*font_, text_, currentSettings());
  // Laying out may have grown the atlas; the uvs are only good for the generation after it.
  if (layout_.atlasGeneration != font_->atlas().generation()) {
    layout_ = text::layoutText(*font_, text_, currentSettings());
  }
  const render::Rect r = rectTransform().rect();
  // Quads are relative to the rectangle's lower-left corner, vertices to the pivot. For a centred
  // 100 × 40 rectangle the origin is (-50, -20), so a corner at (10, 5) becomes (-40, -15).
  const glm::vec2 origin = r.min();
  for (const text::GlyphQuad& q : layout_.quads) {
    if (q.page != 0) {
      if (!warnedPages_) log::warn("ui", "text '{}' needs more than one glyph page; extra glyphs are not drawn", text_);
      warnedPages_ = true;
      continue;
    }
    mesh.addQuad({UiVertex{{origin.x + q.min.x, origin.y + q.min.y, 0}, {q.uv.x, q.uv.y}, q.color},
                  UiVertex{{origin.x + q.min.x, origin.y + q.max.y, 0}, {q.uv.x, q.uv.yMax()}, q.color},
                  UiVertex{{origin.x + q.max.x, origin.y + q.max.y, 0}, {q.uv.xMax(), q.uv.yMax()}, q.color},
                  UiVertex{{origin.x + q.max.x, origin.y + q.min.y, 0}, {q.uv.xMax(), q.uv.y}, q.color}});
  }
}

}  // namespace engine::ui
