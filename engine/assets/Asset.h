#pragma once
// A loaded asset: a name, a kind and an immutable value shared by everyone holding it.
// Built-in resources (engine/assets/Resources.h) and assets by address
// (engine/assets/AssetsByAddress.h) both hand these out; a holder keeps the value alive
// after the loader has let go of it.
#include "engine/scene/TemplateRegistry.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class AudioClip;
namespace render {
class Texture;
}

enum class AssetType { Text, Json, Texture, Audio, Template, Scene };

// "text", "json", "texture", "audio", "template", "scene".
[[nodiscard]] std::string_view assetTypeName(AssetType type);
[[nodiscard]] std::optional<AssetType> parseAssetType(std::string_view name);
// From a file extension with its dot (".png" -> Texture); std::nullopt when unknown.
[[nodiscard]] std::optional<AssetType> assetTypeForExtension(std::string_view extension);

struct AssetExtension {
  std::string_view extension;
  AssetType type;
};
// Every known extension: .json, .txt, .png, .jpg, .jpeg, .mp3, .wav, in that order (the order
// in which an untyped resource lookup tries them).
[[nodiscard]] std::span<const AssetExtension> assetExtensions();

// Text and JSON files loaded as text.
struct TextAsset {
  std::string text;
};

// A template found by path; instantiate it with World::instantiate(path).
struct TemplateAsset {
  std::string path;
  TemplateBuilder builder;
};

// The kind each value type is loaded as: load<render::Texture>(...) asks for a texture.
template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<TextAsset> {
  static constexpr AssetType value = AssetType::Text;
};
template <>
struct AssetTypeOf<nlohmann::json> {
  static constexpr AssetType value = AssetType::Json;
};
template <>
struct AssetTypeOf<render::Texture> {
  static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<AudioClip> {
  static constexpr AssetType value = AssetType::Audio;
};
template <>
struct AssetTypeOf<TemplateAsset> {
  static constexpr AssetType value = AssetType::Template;
};

class Asset;
using AssetPtr = std::shared_ptr<const Asset>;

class Asset {
 public:
  template <class T>
  [[nodiscard]] static AssetPtr make(std::string name, AssetType type, std::shared_ptr<const T> value) {
    if (!value) return nullptr;
    return AssetPtr(new Asset(std::move(name), type, std::move(value), typeid(T)));
  }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] AssetType type() const { return type_; }

  // The value when it is a T, else nullptr.
  template <class T>
  [[nodiscard]] const T* as() const {
    return kind_ == std::type_index(typeid(T)) ? static_cast<const T*>(value_.get()) : nullptr;
  }
  // The value shared with this asset (it lives as long as either does), or nullptr.
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> share() const {
    if (kind_ != std::type_index(typeid(T))) return nullptr;
    return std::shared_ptr<const T>(value_, static_cast<const T*>(value_.get()));
  }

 private:
  Asset(std::string name, AssetType type, std::shared_ptr<const void> value, const std::type_info& kind)
      : name_(std::move(name)), type_(type), value_(std::move(value)), kind_(kind) {}

  std::string name_;
  AssetType type_;
  std::shared_ptr<const void> value_;
  std::type_index kind_;
};

}  // namespace engine
