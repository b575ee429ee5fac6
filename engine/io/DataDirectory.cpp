/*
 * Picks the root folder for the program's data and hands out paths below it, creating folders on
 * demand. A request for a file goes through folder(), which vets the relative part and makes the
 * directory, then through joinFileName(), which vets the name; std::nullopt from either one ends
 * the request.
 */
#include "engine/io/DataDirectory.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SafePath.h"

#include <cstdlib>

namespace engine {

DataDirectory::DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataDirectory::defaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "lanebeat";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share" / "lanebeat";
  log::warn("files", "neither XDG_DATA_HOME nor HOME is set; data goes to ./lanebeat-data");
  return std::filesystem::current_path() / "lanebeat-data";
}

bool DataDirectory::ensure() const { return files::createDirectories(root_); }

std::optional<std::filesystem::path> DataDirectory::folder(std::string_view relative) const {
  // Segments are compared whole, so "a..b" passes while "a/../b" is refused, even though it would
  // stay below the root.
  const std::filesystem::path part(relative);
  if (part.is_absolute()) {
    log::warn("files", "refused absolute data folder '{}'", relative);
    return std::nullopt;
  }
  for (const auto& segment : part) {
    if (segment == "..") {
      log::warn("files", "refused data folder '{}'", relative);
      return std::nullopt;
    }
  }
  auto path = (root_ / part).lexically_normal();
  if (!files::createDirectories(path)) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> DataDirectory::file(std::string_view relative, std::string_view name) const {
  // Testing the name before folder() runs means a refused name creates no directory.
  if (!isPlainFileName(name)) return joinFileName(root_ / relative, name);  // logs the refusal
  auto dir = folder(relative);
  if (!dir) return std::nullopt;
  return joinFileName(*dir, name);
}

}  // namespace engine
