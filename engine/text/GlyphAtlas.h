#pragma once
// Glyph bitmaps packed into RGBA textures (white, coverage in alpha, so the UI shader draws
// them as they are). A page starts small and doubles up to kMaxPageSize; when it is full a
// new page opens. Growing keeps every packed glyph at its pixel position but changes uvs,
// so each growth bumps generation(): text laid out before must be laid out again.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine::text {

struct AtlasSlot {
  int page = 0;
  int x = 0;  // pixels from the page's top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kInitialPageSize = 256;
  static constexpr int kMaxPageSize = 2048;

  explicit GlyphAtlas(int initialSize = kInitialPageSize, int maxSize = kMaxPageSize);

  // Copies a coverage bitmap (one byte per pixel, `pitch` bytes a row) into the atlas.
  // Nothing when the bitmap is larger than a whole page.
  [[nodiscard]] std::optional<AtlasSlot> add(int width, int height, std::span<const std::uint8_t> coverage, int pitch);

  // uv rect of a slot on its page now (origin bottom-left, as textures use).
  [[nodiscard]] render::Rect uv(const AtlasSlot& slot) const;
  [[nodiscard]] const std::vector<std::shared_ptr<render::Texture>>& pages() const { return pages_; }
  [[nodiscard]] std::uint32_t generation() const { return generation_; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };
  struct Page {
    int size = 0;
    int nextShelfY = 0;
    std::vector<Shelf> shelves;
  };

  std::optional<AtlasSlot> place(std::size_t page, int width, int height);
  void grow(std::size_t page);
  void openPage();

  int initialSize_;
  int maxSize_;
  std::vector<Page> layout_;
  std::vector<std::shared_ptr<render::Texture>> pages_;
  std::uint32_t generation_ = 0;
};

}  // namespace engine::text
