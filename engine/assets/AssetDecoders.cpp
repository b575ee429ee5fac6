/*
 * Turns raw bytes into shared assets by looking up a decoder function for the requested kind. The
 * constructor installs the defaults, set swaps one out, and decode dispatches to whichever is
 * installed at that moment. Failures come back as nullptr after a warning that names the key,
 * while the finished asset carries the shorter name.
 */
#include "engine/assets/AssetDecoders.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

// The bytes are copied unchanged, with no check of their encoding, so empty input gives an empty
// text asset.
AssetPtr decodeText(const DecodeInput& in) {
  return Asset::make(std::string(in.name), AssetType::Text,
                     std::make_shared<const TextAsset>(TextAsset{std::string(in.bytes.begin(), in.bytes.end())}));
}

AssetPtr decodeJson(const DecodeInput& in) {
  // Any JSON value is accepted, arrays and plain numbers included; code that needs an object must
  // test for it.
  auto parsed = nlohmann::json::parse(in.bytes.begin(), in.bytes.end(), nullptr, false);
  if (parsed.is_discarded()) {
    log::warn("assets", "{} is not valid JSON", in.key);
    return nullptr;
  }
  return Asset::make(std::string(in.name), AssetType::Json, std::make_shared<const nlohmann::json>(std::move(parsed)));
}

AssetPtr decodeTexture(const DecodeInput& in) {
  auto texture = render::Texture::decode(in.bytes, std::string(in.name));
  if (!texture) {
    log::warn("assets", "{} is not a readable image", in.key);
    return nullptr;
  }
  return Asset::make(std::string(in.name), AssetType::Texture,
                     std::make_shared<const render::Texture>(std::move(*texture)));
}

AssetPtr decodeClip(const DecodeInput& in) {
  AudioDecodeResult result = decodeAudio(in.bytes, std::string(in.name));
  if (!result) {
    log::warn("assets", "{} is not a readable audio clip: {}", in.key, result.error);
    return nullptr;
  }
  return Asset::make(std::string(in.name), AssetType::Audio, std::move(result.clip));
}

}  // namespace

// Only the registry's pointer is captured, so the registry must outlive this object and its
// copies. The lookup happens on each decode, which lets templates registered later be found.
AssetDecoders::AssetDecoders(const TemplateRegistry* templates) {
  decoders_[AssetType::Text] = decodeText;
  decoders_[AssetType::Json] = decodeJson;
  decoders_[AssetType::Texture] = decodeTexture;
  decoders_[AssetType::Audio] = decodeClip;
  decoders_[AssetType::Template] = [templates](const DecodeInput& in) -> AssetPtr {
    const TemplateBuilder* builder = templates ? templates->find(in.key) : nullptr;
    if (!builder) {
      log::warn("assets", "no template is registered as {}", in.key);
      return nullptr;
    }
    // Templates ignore the input bytes. The builder is copied, so the asset does not depend on the
    // registry's entry afterwards.
    return Asset::make(std::string(TemplateRegistry::nameOf(in.key)), AssetType::Template,
                       std::make_shared<const TemplateAsset>(TemplateAsset{std::string(in.key), *builder}));
  };
}

// Setting an empty function disables the kind, since decode treats it like a missing one.
void AssetDecoders::set(AssetType type, Decoder decoder) { decoders_[type] = std::move(decoder); }

AssetPtr AssetDecoders::decode(AssetType type, const DecodeInput& input) const {
  const auto found = decoders_.find(type);
  // Scene has no default decoder, so asking for one ends here unless set has supplied it.
  if (found == decoders_.end() || !found->second) {
    log::warn("assets", "{}: nothing decodes {} assets", input.key, assetTypeName(type));
    return nullptr;
  }
  return found->second(input);
}

}  // namespace engine
