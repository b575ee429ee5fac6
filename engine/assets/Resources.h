#pragma once
// Built-in resources by path, without extension: "TableTool/allInOne", "Data/SO_AADownloadBatch",
// "UIPanel/LoadHallPanel". Templates come from the World's TemplateRegistry; every other kind
// is a file under one of the root folders, tried in order (the first root that has the file
// wins). Loads are synchronous and main-thread only.
//
// Extension search order for each kind:
//   text      .txt, .json          json     .json
//   texture   .png, .jpg, .jpeg    audio    .mp3, .wav
//   template  the TemplateRegistry only     scene    not a resource (use World::loadScene)
// A load without a kind tries a template first, then .json (json), .txt (text), .png, .jpg,
// .jpeg (texture), .mp3, .wav (audio), root by root.
//
// Paths with "..", a leading '/', or a '\\' are refused (logged, nullptr). A loaded asset is
// shared: loading the same path and kind again while someone still holds it gives the same
// object.
#include "engine/app/Settings.h"
#include "engine/assets/AssetDecoders.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  Resources(std::vector<std::filesystem::path> roots, const TemplateRegistry& templates);

  // The setting "resources.roots" (an array of folder names) when present and valid, else
  // `fallback` (see engine/assets/DefaultContentRoots.h for the build's folders).
  [[nodiscard]] static std::vector<std::filesystem::path> rootsFromSettings(const Settings& settings,
                                                                             std::vector<std::filesystem::path> fallback);

  [[nodiscard]] const std::vector<std::filesystem::path>& roots() const { return roots_; }
  AssetDecoders& decoders() { return decoders_; }

  // nullptr (logged at debug level: callers often probe) when there is no such resource or it
  // cannot be decoded as `type`.
  [[nodiscard]] AssetPtr load(std::string_view path, AssetType type);
  [[nodiscard]] AssetPtr load(std::string_view path);
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> load(std::string_view path) {
    const AssetPtr asset = load(path, AssetTypeOf<T>::value);
    return asset ? asset->share<T>() : nullptr;
  }

  // Every resource of `type` directly inside `folder` ("" for the roots themselves), ordered by
  // name; a name present in several roots is taken from the first.
  [[nodiscard]] std::vector<AssetPtr> loadAll(std::string_view folder, AssetType type);

  [[nodiscard]] bool exists(std::string_view path, AssetType type) const;

 private:
  struct Found {
    std::filesystem::path file;
    AssetType type;
  };
  [[nodiscard]] std::optional<Found> locate(std::string_view path, std::optional<AssetType> type) const;
  [[nodiscard]] AssetPtr loadFound(std::string_view path, const Found& found);
  [[nodiscard]] AssetPtr loadTemplate(std::string_view path) const;

  std::vector<std::filesystem::path> roots_;
  const TemplateRegistry& templates_;
  AssetDecoders decoders_;
  std::map<std::string, std::weak_ptr<const Asset>, std::less<>> cache_;
};

}  // namespace engine
