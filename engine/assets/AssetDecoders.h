#pragma once
// The seam between raw bytes and loaded assets: one decoder per asset kind. The defaults read
// text, JSON, textures (PNG/JPEG through engine/render) and audio clips (MP3/WAV through
// engine/audio), and find templates in the World's TemplateRegistry by key. Higher layers can
// replace a kind's decoder (a car model built from its JSON file, say).
#include "engine/assets/Asset.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>

namespace engine {

struct DecodeInput {
  std::string_view key;   // the resource path or the address
  std::string_view name;  // the file name without folder and extension
  std::span<const std::uint8_t> bytes;
};

class AssetDecoders {
 public:
  // A decoder returns nullptr (after logging why) for bytes it cannot read.
  using Decoder = std::function<AssetPtr(const DecodeInput&)>;

  // The defaults; templates are looked up in `templates` (none without it).
  explicit AssetDecoders(const TemplateRegistry* templates = nullptr);

  void set(AssetType type, Decoder decoder);
  [[nodiscard]] AssetPtr decode(AssetType type, const DecodeInput& input) const;

 private:
  std::map<AssetType, Decoder> decoders_;
};

}  // namespace engine
