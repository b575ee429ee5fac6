/*
 * Packs bitmaps onto shelves, rows of fixed height filled from left to right. add() tries the
 * newest page, doubles it until the bitmap fits or the size limit is reached, then opens another.
 * layout_ keeps the bookkeeping and pages_ the textures under the same index, so both must gain
 * entries together.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace engine::text {
namespace {

constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into a neighbour

// White, so a glyph's colour comes from the vertex; coverage goes in alpha.
constexpr Color32 kClear{255, 255, 255, 0};

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : initialSize_(std::clamp(initialSize, 16, maxSize)), maxSize_(std::max(maxSize, 16)) {
  openPage();
}

void GlyphAtlas::openPage() {
  layout_.push_back({initialSize_, 0, {}});
  auto texture =
      std::make_shared<render::Texture>(render::Texture::solid(initialSize_, initialSize_, kClear, "GlyphAtlas"));
  texture->filter = render::FilterMode::Bilinear;
  pages_.push_back(std::move(texture));
}

// Padding is reserved right of and below the bitmap but left out of the slot. A 10x12 glyph needs
// 11x13 and accepts shelves 13 to 19 high (13 + 13/3 + 2); the lowest wins, to waste less.
std::optional<AtlasSlot> GlyphAtlas::place(std::size_t index, int width, int height) {
  Page& page = layout_[index];
  const int w = width + kPadding, h = height + kPadding;
  // Best shelf: tall enough, not much taller, with room left.
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves) {
    if (shelf.height >= h && shelf.height <= h + h / 3 + 2 && page.size - shelf.used >= w &&
        (best == nullptr || shelf.height < best->height))
      best = &shelf;
  }
  // A new shelf is exactly as high as this glyph needs, and its height stays fixed.
  if (best == nullptr && page.nextShelfY + h <= page.size && w <= page.size) {
    page.shelves.push_back({page.nextShelfY, h, 0});
    page.nextShelfY += h;
    best = &page.shelves.back();
  }
  if (best == nullptr) return std::nullopt;
  AtlasSlot slot{static_cast<int>(index), best->used, best->y, width, height};
  best->used += w;
  return slot;
}

// Existing shelves gain room on the right and new ones fit below, since place() measures against
// page.size.
void GlyphAtlas::grow(std::size_t index) {
  Page& page = layout_[index];
  page.size = std::min(page.size * 2, maxSize_);
  pages_[index]->growTo(page.size, page.size, kClear);
  ++generation_;
}

std::optional<AtlasSlot> GlyphAtlas::add(int width, int height, std::span<const std::uint8_t> coverage, int pitch) {
  // Padding counts, so a 2048 page takes sides up to 2047. This also ends the loop below: an empty
  // page at full size fits whatever passes.
  if (width < 0 || height < 0 || width + kPadding > maxSize_ || height + kPadding > maxSize_) return std::nullopt;
  // The last row may stop at its width: pitch 16, width 10 and height 3 need 42 bytes, not 48.
  if (height > 0 && (pitch < width || coverage.size() < static_cast<std::size_t>(pitch) * (height - 1) + width))
    return std::nullopt;
  std::optional<AtlasSlot> slot;
  std::size_t index = layout_.size() - 1;  // earlier pages are full
  while (!(slot = place(index, width, height))) {
    if (layout_[index].size < maxSize_)
      grow(index);
    else {
      openPage();
      index = layout_.size() - 1;
    }
  }
  if (width > 0 && height > 0) {
    // Starting at 255 leaves the colour white; only each fourth byte, alpha, is then replaced.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = coverage[static_cast<std::size_t>(y) * pitch + x];
    pages_[index]->writeBlock(slot->x, slot->y, width, height, rgba);
  }
  return slot;
}

render::Rect GlyphAtlas::uv(const AtlasSlot& slot) const {
  const auto size = static_cast<float>(layout_[static_cast<std::size_t>(slot.page)].size);
  // Rows count from the top; v counts from the bottom.
  return {slot.x / size, 1.0f - (slot.y + slot.height) / size, slot.width / size, slot.height / size};
}

}  // namespace engine::text
