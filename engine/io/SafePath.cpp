/*
 * Screens file names by their characters alone, without touching the disk, before joining them to
 * a folder.
 */
#include "engine/io/SafePath.h"

#include "engine/core/Log.h"

namespace engine {

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 5 keeps the trailing NUL in the set; without it the view would end there.
  return name.find_first_of(std::string_view("/\\?#\0", 5)) == std::string_view::npos;
}

std::optional<std::filesystem::path> joinFileName(const std::filesystem::path& folder, std::string_view name) {
  if (!isPlainFileName(name)) {
    log::warn("files", "refused file name '{}' under {}", name, folder.string());
    return std::nullopt;
  }
  return folder / std::filesystem::path(name);
}

}  // namespace engine
