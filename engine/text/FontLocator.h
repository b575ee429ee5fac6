#pragma once
// Finds a font that covers Chinese: first by asking fontconfig for lang zh-cn (and checking
// the match really has CJK glyphs), then at the paths Debian's CJK font packages use.
#include <filesystem>
#include <optional>

namespace engine::text {

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;  // for .ttc collections
};

// Looked up once per process. Logs an error naming the package to install when nothing is found.
[[nodiscard]] std::optional<FontFile> findCjkFont();

}  // namespace engine::text
