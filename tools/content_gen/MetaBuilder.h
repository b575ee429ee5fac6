#pragma once
#include "SongSpec.h"

#include <string>
#include <vector>

namespace content {

// Where the build's generated content lives, relative to <build>/generated/.
namespace layout {
inline const std::string kResources = "Resources/";
inline const std::string kAddressRoot = "Assets/_A/";
inline const std::string kContentServer = "ContentServer/";
inline const std::string kCdnBase = "https://cdn.lanebeat.invalid";
inline const std::string kCatalogResource = "Data/MusicList";
} // namespace layout

struct MetaInputs {
    std::vector<SongSpec> songs;
    std::string tablesDir; // assets/tables
    std::string outDir;    // <build>/generated
};

// Writes the tables document, the song catalogue, the address catalogue, roads, cars, the
// download batch, the build configuration, the content manifest and the generated sprite SVGs.
[[nodiscard]] bool buildMeta(const MetaInputs& in);

} // namespace content
