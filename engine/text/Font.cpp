/*
 * Answers text layout's questions about characters at a pixel size, going to FreeType only on a
 * miss in one of three maps. Sized queries clamp first, so lookups and FreeType see the same size.
 * The face holds one current size and one loaded glyph, both shared by these methods, so each
 * result is read right after setSize and the load, before another call overwrites it. Failures are
 * cached as estimates too and are not retried.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine::text {
namespace {

// Size sits above bit 32 and the code below it, so pairs cannot collide: U+0041 at 16 px gives
// 0x1000000041.
std::uint64_t key(char32_t code, int size) { return static_cast<std::uint64_t>(size) << 32 | code; }
int clampSize(int size) { return std::clamp(size, 1, 512); }

}  // namespace

// The face goes before its library, because FT_Done_FreeType also frees the faces still open in
// it. The null checks let a half-finished load() clean up by returning.
struct Font::Handles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Handles() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

Font::Font(std::unique_ptr<Handles> handles, std::filesystem::path path)
    : ft_(std::move(handles)), path_(std::move(path)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const FontFile& file) {
  auto handles = std::make_unique<Handles>();
  if (FT_Init_FreeType(&handles->library) != 0) {
    log::error("text", "FreeType does not start");
    return nullptr;
  }
  if (const FT_Error error = FT_New_Face(handles->library, file.path.c_str(), file.faceIndex, &handles->face);
      error != 0) {
    handles->face = nullptr;
    log::error("text", "cannot open font {} (face {}): FreeType error {}", file.path.string(), file.faceIndex, error);
    return nullptr;
  }
  if (FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE) != 0) {
    log::error("text", "font {} has no Unicode character map", file.path.string());
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font(std::move(handles), file.path));
  return font;
}

std::unique_ptr<Font> Font::loadDefault() {
  const auto file = findCjkFont();
  return file ? load(*file) : nullptr;
}

// Width 0 tells FreeType to use the height for both. currentSize_ starts at 0, which clamping
// never yields, so the first call reaches FreeType; it changes only on success.
bool Font::setSize(int pixelSize) {
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

bool Font::hasGlyph(char32_t code) const { return FT_Get_Char_Index(ft_->face, code) != 0; }

LineMetrics Font::lineMetrics(int pixelSize) {
  pixelSize = clampSize(pixelSize);
  if (const auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
  // Estimate kept when the size cannot be set: 20 px gives 16, -4 and 24.
  LineMetrics m{pixelSize * 0.8f, -pixelSize * 0.2f, pixelSize * 1.2f};
  if (setSize(pixelSize)) {
    // FreeType counts in 1/64 pixel, so an ascender of 1216 becomes 19.
    const FT_Size_Metrics& s = ft_->face->size->metrics;
    m = {s.ascender / 64.0f, s.descender / 64.0f, s.height / 64.0f};
    // The descender is negative, so subtracting adds its depth: 19 - (-5) = 24.
    if (m.lineHeight <= 0) m.lineHeight = m.ascender - m.descender;
  }
  metrics_.emplace(pixelSize, m);
  return m;
}

float Font::advance(char32_t code, int pixelSize) {
  pixelSize = clampSize(pixelSize);
  const auto k = key(code, pixelSize);
  // A glyph already drawn carries its advance, which saves a second load.
  if (const auto it = glyphs_.find(k); it != glyphs_.end()) return it->second.advance;
  if (const auto it = advances_.find(k); it != advances_.end()) return it->second;
  float value = pixelSize * 0.5f;
  if (setSize(pixelSize) && FT_Load_Char(ft_->face, code, FT_LOAD_NO_BITMAP) == 0)
    value = ft_->face->glyph->advance.x / 64.0f;
  advances_.emplace(k, value);
  return value;
}

const Glyph& Font::glyph(char32_t code, int pixelSize) {
  pixelSize = clampSize(pixelSize);
  const auto k = key(code, pixelSize);
  if (const auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
  Glyph glyph;
  // A missing character draws the font's own "missing" glyph (index 0). Embedded bitmaps are
  // skipped: some CJK fonts carry 1-bit ones, and the atlas wants 8-bit coverage.
  if (setSize(pixelSize) && FT_Load_Char(ft_->face, code, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0) {
    const FT_GlyphSlot g = ft_->face->glyph;
    glyph.advance = g->advance.x / 64.0f;
    const FT_Bitmap& bitmap = g->bitmap;
    // Blanks such as a space stop here, keeping their advance but no slot. A positive pitch means
    // rows run top to bottom, as the atlas reads them.
    if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0) {
      const auto w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
      const std::span<const std::uint8_t> coverage(bitmap.buffer, static_cast<std::size_t>(bitmap.pitch) * h);
      glyph.slot = atlas_.add(w, h, coverage, bitmap.pitch);
      if (glyph.slot) {
        glyph.size = {w, h};
        glyph.bearing = {static_cast<float>(g->bitmap_left), static_cast<float>(g->bitmap_top)};
      }
    }
  } else {
    log::warn("text", "glyph U+{:04X} at {}px cannot be rendered", static_cast<std::uint32_t>(code), pixelSize);
    glyph.advance = pixelSize * 0.5f;
  }
  // The returned reference outlives later insertions, since rehashing an unordered_map does not
  // move its elements.
  return glyphs_.emplace(k, glyph).first->second;
}

}  // namespace engine::text
