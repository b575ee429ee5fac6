/*
 * Turns encoded image bytes into RGBA8 pixels and pixels back into PNG bytes or a PNG file.
 * decodeImage does the full decode, while completePngSize walks the chunk list and then has stb
 * parse just the header, so a caller can learn the size cheaply. On the way out, writePng calls
 * encodePng first and touches the disk after that has succeeded. The functions share no state, and
 * failures come back as std::nullopt or false.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

// The stb implementations live here as file-local (static) functions, so they can never
// clash with another copy linked into the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {
namespace {

// Each byte is widened to 32 bits before its shift, since a plain byte would promote to signed int
// and 0x80 << 24 would reach the sign bit. Bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// Walks the chunks (length, type, data, CRC) from after the signature: true when they end with
// IEND inside the bytes.
bool pngChunksComplete(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kSignature = 8;
  constexpr std::size_t kChunkFrame = 12;  // length, type and CRC
  std::size_t at = kSignature;
  // Needs at least 8 bytes, which completePngSize checks first, because the subtraction is
  // unsigned. The length check below keeps `at` within the size on later rounds.
  while (bytes.size() - at >= kChunkFrame) {
    const std::size_t length = bigEndian32(&bytes[at]);
    // Compares against what is left instead of adding to `at`, so a huge length cannot wrap
    // around.
    if (length > bytes.size() - at - kChunkFrame) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    // An IHDR chunk with 13 data bytes at offset 8 puts the next chunk at 8 + 12 + 13 = 33.
    at += kChunkFrame + length;
  }
  return false;
}

}  // namespace

// Swaps rows in place from both ends towards the middle; with an odd height the middle row stays
// put. With height 5, rows 0 and 4 swap, then 1 and 3.
void Image::flipRows() {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
  }
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string_view what) {
  // stb takes the length as an int, so larger inputs must stop here, before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    log::warn("render", "image {}: {} bytes, cannot decode", what, bytes.size());
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb return four bytes per pixel whatever the file holds; `channels` still
  // reports the file's own count, so it must not be used to size the copy.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                        &channels, 4);
  if (data == nullptr) {
    log::warn("render", "image {}: not a readable image ({})", what, stbi_failure_reason());
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(data);
  return image;
}

std::optional<ImageSize> completePngSize(std::span<const std::uint8_t> bytes) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The order matters: the size test guards both the memcmp and the chunk walk, which starts at
  // byte 8.
  if (bytes.size() < sizeof kSignature || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 || !pngChunksComplete(bytes))
    return std::nullopt;
  // stb reads the header as its decode will, so the size and the checks on it agree.
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) == 0)
    return std::nullopt;
  // The pixels must fit the int sizes stb decodes with; bigger ones go to the decode to fail there.
  if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height * 4 > std::numeric_limits<int>::max())
    return std::nullopt;
  // Reaching this point means the RGBA size fits an int. A 30000x30000 header needs 3,600,000,000
  // bytes, over 2,147,483,647, and was turned away above.
  return ImageSize{width, height};
}

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image) {
  if (!image.valid()) {
    log::warn("render", "png: refusing to encode a {}x{} image with {} bytes", image.width, image.height,
              image.pixels.size());
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  // stb's writer takes a plain function pointer, so the lambda captures nothing and gets the
  // vector through `context`. Appending keeps the result right however many pieces arrive.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
  };
  if (stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                             image.width * 4) == 0) {
    log::warn("render", "png: encoding a {}x{} image failed", image.width, image.height);
    return std::nullopt;
  }
  return out;
}

bool writePng(const Image& image, const std::filesystem::path& path) {
  const auto bytes = encodePng(image);
  if (!bytes) return false;
  // The temp file sits beside the target, so the rename stays within one directory. Until then an
  // existing file at `path` is left as it was.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!file) {
      log::warn("render", "png: cannot write {}", temp.string());
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  // The inner scope has ended, so the stream is closed before the file is moved.
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    log::warn("render", "png: cannot move {} to {}: {}", temp.string(), path.string(), error.message());
    std::filesystem::remove(temp, error);
    return false;
  }
  return true;
}

}  // namespace engine::render
