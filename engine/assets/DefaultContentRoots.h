#pragma once
// The folders of this build's built-in content: the source assets/ folder and the folders the
// content generator writes. Only targets linked to lanebeat_content_paths (the game, tests that
// read the generated content) can include this; the engine itself takes roots as arguments.
#if !defined(LANEBEAT_ASSETS_DIR) || !defined(LANEBEAT_GENERATED_DIR)
#error "link this target to lanebeat_content_paths to use the build's content folders"
#endif

#include <filesystem>
#include <vector>

namespace engine {

// Resource roots, searched in this order: generated resources first, then the source folder.
inline std::vector<std::filesystem::path> defaultResourceRoots() {
  return {std::filesystem::path(LANEBEAT_GENERATED_DIR) / "Resources", std::filesystem::path(LANEBEAT_ASSETS_DIR)};
}

// The root that catalogue files are relative to, and the built-in catalogue.
inline std::filesystem::path defaultCatalogueRoot() { return std::filesystem::path(LANEBEAT_GENERATED_DIR); }
inline std::filesystem::path defaultCatalogueFile() {
  return std::filesystem::path(LANEBEAT_GENERATED_DIR) / "Catalogue" / "catalog.json";
}

}  // namespace engine
