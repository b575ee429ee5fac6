/*
 * Keeps a texture's size and revision up to date at once but puts off making its pixels. decode()
 * and solid() store a recipe in PendingPixels, and image() runs it through makePixels() on the
 * first read. Changes to a fill that is still unmade are added to the recipe; other block writes
 * and growth make the pixels first, while setImage() drops the recipe.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

// How to make the pixels of a texture nobody has read yet: decode a file's bytes, or fill with a
// colour and copy in the blocks written since, in their order. Made once, under `made`, as the
// first read may come from any thread.
struct Texture::PendingPixels {
  struct Block {
    int x = 0;  // already clipped to the texture
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };

  std::once_flag made;
  std::vector<std::uint8_t> png;  // empty for a fill
  Color32 fill;
  std::vector<Block> blocks;
};

namespace {

// Replaces the whole image, size included, so the result can differ in size from what was passed
// in.
Image checked(Image image, const std::string& name) {
  if (image.valid()) return image;
  log::warn("render", "texture {}: {}x{} with {} bytes is not RGBA8, using white", name, image.width,
            image.height, image.pixels.size());
  return Image{1, 1, {255, 255, 255, 255}};
}

std::vector<std::uint8_t> filled(int width, int height, Color32 color) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = color.r;
    pixels[i + 1] = color.g;
    pixels[i + 2] = color.b;
    pixels[i + 3] = color.a;
  }
  return pixels;
}

// Copies `rows` rows of `rowBytes` each, with their own strides.
void copyRows(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to, std::size_t toStride, int rows,
              std::size_t rowBytes) {
  for (int row = 0; row < rows; ++row)
    std::memcpy(to + static_cast<std::size_t>(row) * toStride, from + static_cast<std::size_t>(row) * fromStride,
                rowBytes);
}

}  // namespace

// checked() reads name_ for its log line, which works because name_ is declared before image_ and
// so is initialised first.
Texture::Texture(Image image, std::string name)
    : id_(newResourceId()), name_(std::move(name)), image_(checked(std::move(image), name_)) {}

Texture::Texture(ImageSize size, std::unique_ptr<PendingPixels> pending, std::string name)
    : id_(newResourceId()), name_(std::move(name)), image_{size.width, size.height, {}}, pending_(std::move(pending)) {}

Texture::Texture(Texture&&) noexcept = default;
Texture& Texture::operator=(Texture&&) noexcept = default;
Texture::~Texture() = default;

std::optional<Texture> Texture::decode(std::span<const std::uint8_t> bytes, std::string name) {
  // Only a PNG that passes this check is put off, since its size is known without decoding; other
  // bytes are decoded now, so a failure can still be reported to the caller.
  if (const auto size = completePngSize(bytes)) {
    auto pending = std::make_unique<PendingPixels>();
    // Copied because the span does not own the bytes, and they are needed until the first read.
    pending->png.assign(bytes.begin(), bytes.end());
    return Texture(*size, std::move(pending), std::move(name));
  }
  auto image = decodeImage(bytes, name);
  if (!image) return std::nullopt;
  return Texture(std::move(*image), std::move(name));
}

Texture Texture::solid(int width, int height, Color32 color, std::string name) {
  auto pending = std::make_unique<PendingPixels>();
  pending->fill = color;
  return Texture({std::max(width, 1), std::max(height, 1)}, std::move(pending), std::move(name));
}

// Threads that read at the same time wait here until one has made the pixels. pending_ stays set
// afterwards, as others may still be testing it or using its flag.
const Image& Texture::image() const {
  if (pending_) std::call_once(pending_->made, [this] { makePixels(); });
  return image_;
}

// Gives write access to the pixels, running the recipe first so that it cannot later overwrite the
// change.
Image& Texture::madePixels() {
  static_cast<void>(image());
  return image_;
}

// All three tests count: pending_ outlives the making of the pixels, and a decoded PNG has its
// bytes emptied, so only the non-empty pixels tell it from an unmade fill.
bool Texture::fillPending() const { return pending_ && pending_->png.empty() && image_.pixels.empty(); }

// Only the pixels are written: the size is there from the start and may be read meanwhile.
void Texture::makePixels() const {
  PendingPixels& pending = *pending_;
  if (pending.png.empty()) {
    image_.pixels = filled(image_.width, image_.height, pending.fill);
    const std::size_t stride = static_cast<std::size_t>(image_.width) * 4;
    // Goes in the order of writing, so where blocks overlap the later one wins, as it would have
    // if written directly.
    for (const PendingPixels::Block& block : pending.blocks) {
      const std::size_t rowBytes = static_cast<std::size_t>(block.width) * 4;
      copyRows(block.rgba.data(), rowBytes, &image_.pixels[block.y * stride + static_cast<std::size_t>(block.x) * 4],
               stride, block.height, rowBytes);
    }
    pending.blocks = {};
    return;
  }
  std::optional<Image> decoded = decodeImage(pending.png, name_);
  // width() and height() have already reported the size, so a decode of another size counts as a
  // failure instead of changing it.
  if (decoded && decoded->width == image_.width && decoded->height == image_.height) {
    image_.pixels = std::move(decoded->pixels);
  } else {
    log::warn("render", "texture {}: its pixels do not decode, using white", name_);
    image_.pixels = filled(image_.width, image_.height, {255, 255, 255, 255});
  }
  pending.png = {};
}

Color32 Texture::pixel(int x, int y) const {
  // Tested against the size alone, so a read outside does not make the pixels.
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {0, 0, 0, 0};
  const auto* p = &image().pixels[(static_cast<std::size_t>(y) * image_.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::setImage(Image image) {
  // The recipe goes first; left in place, an unused one would run at the next image() and
  // overwrite the new pixels.
  pending_.reset();
  image_ = checked(std::move(image), name_);
  ++revision_;
}

void Texture::writeBlock(int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
  // A block with too few bytes is ignored whole, before the revision changes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
  // At x = -2 with width 5 on a texture 4 wide, x0 is 0 and x1 is 3: src skips 2 pixels (8 bytes)
  // of each 20-byte row and 12 bytes are copied.
  const int x0 = std::max(x, 0), x1 = std::min(x + width, image_.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + height, image_.height);
  if (x0 >= x1 || y0 >= y1) return;
  ++revision_;
  const std::size_t srcStride = static_cast<std::size_t>(width) * 4;
  const std::uint8_t* src = &rgba[static_cast<std::size_t>(y0 - y) * srcStride + static_cast<std::size_t>(x0 - x) * 4];
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
  // A fill not made yet keeps the block for when it is.
  if (fillPending()) {
    // Stores just the clipped part, packed without gaps, so makePixels() can use the row size as
    // the stride.
    PendingPixels::Block block{x0, y0, x1 - x0, y1 - y0, std::vector<std::uint8_t>(rowBytes * (y1 - y0))};
    copyRows(src, srcStride, block.rgba.data(), rowBytes, y1 - y0, rowBytes);
    pending_->blocks.push_back(std::move(block));
    return;
  }
  const std::size_t dstStride = static_cast<std::size_t>(image_.width) * 4;
  copyRows(src, srcStride,
           &madePixels().pixels[static_cast<std::size_t>(y0) * dstStride + static_cast<std::size_t>(x0) * 4], dstStride,
           y1 - y0, rowBytes);
}

void Texture::growTo(int width, int height, Color32 fill) {
  width = std::max(width, image_.width);
  height = std::max(height, image_.height);
  ++revision_;
  // A fill of the same colour not made yet only needs its size changed: its blocks stay in place.
  if (fillPending() && pending_->fill == fill) {
    // Blocks keep x and y, not byte offsets, so makePixels() places them correctly with the wider
    // stride.
    image_.width = width;
    image_.height = height;
    return;
  }
  // A reference to image_ itself, so the rows must be copied out before image_ is replaced below.
  const Image& old = image();
  Image grown{width, height, filled(width, height, fill)};
  copyRows(old.pixels.data(), static_cast<std::size_t>(old.width) * 4, grown.pixels.data(),
           static_cast<std::size_t>(width) * 4, old.height, static_cast<std::size_t>(old.width) * 4);
  pending_.reset();
  image_ = std::move(grown);
}

}  // namespace engine::render
