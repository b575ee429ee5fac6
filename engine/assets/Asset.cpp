/*
 * Maps asset kinds to names and back, and file extensions to kinds, by linear search through two
 * constant tables whose text lives as long as the program.
 */
#include "engine/assets/Asset.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<AssetType, std::string_view>, 6> kNames{{
    {AssetType::Text, "text"},
    {AssetType::Json, "json"},
    {AssetType::Texture, "texture"},
    {AssetType::Audio, "audio"},
    {AssetType::Template, "template"},
    {AssetType::Scene, "scene"},
}};

// assetExtensions hands this table out as it stands, so reordering the rows changes the order its
// callers see.
constexpr std::array<AssetExtension, 7> kExtensions{{
    {".json", AssetType::Json},
    {".txt", AssetType::Text},
    {".png", AssetType::Texture},
    {".jpg", AssetType::Texture},
    {".jpeg", AssetType::Texture},
    {".mp3", AssetType::Audio},
    {".wav", AssetType::Audio},
}};

}  // namespace

std::string_view assetTypeName(AssetType type) {
  for (const auto& [each, name] : kNames) {
    if (each == type) return name;
  }
  return "unknown";
}

// The match is case-sensitive: "Audio" gives std::nullopt.
std::optional<AssetType> parseAssetType(std::string_view name) {
  for (const auto& [each, text] : kNames) {
    if (text == name) return each;
  }
  return std::nullopt;
}

std::optional<AssetType> assetTypeForExtension(std::string_view extension) {
  std::string lower(extension);
  // ".PNG" becomes ".png" before the lookup. The cast is needed because tolower is undefined for
  // negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const AssetExtension& known : kExtensions) {
    if (known.extension == lower) return known.type;
  }
  return std::nullopt;
}

std::span<const AssetExtension> assetExtensions() { return kExtensions; }

}  // namespace engine
