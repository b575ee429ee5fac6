#pragma once
// A FreeType face with glyphs rasterised on demand into a GlyphAtlas. Measuring (advance,
// line metrics) never rasterises, so best-fit searches do not fill the atlas with sizes
// that are never drawn. Main thread only.
#include "engine/text/FontLocator.h"
#include "engine/text/GlyphAtlas.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace engine::text {

struct Glyph {
  float advance = 0.0f;
  glm::vec2 bearing{0.0f};  // left edge and top edge relative to the pen on the baseline
  glm::vec2 size{0.0f};     // bitmap pixels; zero for blanks
  std::optional<AtlasSlot> slot;
};

struct LineMetrics {
  float ascender = 0.0f;   // above the baseline, positive
  float descender = 0.0f;  // below the baseline, negative
  float lineHeight = 0.0f;
};

class Font {
 public:
  // Logs and returns nothing when the file is missing or not a font.
  [[nodiscard]] static std::unique_ptr<Font> load(const FontFile& file);
  // findCjkFont() + load().
  [[nodiscard]] static std::unique_ptr<Font> loadDefault();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Pixel sizes are clamped to 1..512.
  [[nodiscard]] const Glyph& glyph(char32_t code, int pixelSize);
  [[nodiscard]] float advance(char32_t code, int pixelSize);
  [[nodiscard]] LineMetrics lineMetrics(int pixelSize);
  [[nodiscard]] bool hasGlyph(char32_t code) const;

  [[nodiscard]] GlyphAtlas& atlas() { return atlas_; }
  [[nodiscard]] const GlyphAtlas& atlas() const { return atlas_; }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  struct Handles;
  explicit Font(std::unique_ptr<Handles> handles, std::filesystem::path path);
  bool setSize(int pixelSize);

  std::unique_ptr<Handles> ft_;
  std::filesystem::path path_;
  int currentSize_ = 0;
  GlyphAtlas atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint64_t, float> advances_;
  std::unordered_map<int, LineMetrics> metrics_;
};

}  // namespace engine::text
