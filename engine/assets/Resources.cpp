/*
 * Turns a path without extension into an asset, from the template registry or from a file under
 * one of the roots. The load methods check the path, locate finds the first matching file, and
 * loadFound returns the cached asset or reads and decodes the file. loadAll only gathers names
 * from the folders and sends each back through load, so the same search order and cache apply. The
 * cache holds weak pointers: callers keep assets alive, and a released one is read again on the
 * next load.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <system_error>

namespace engine {
namespace {

using Candidate = AssetExtension;

// A typed load keeps the extensions of its kind; text also reads .json files.
std::vector<Candidate> candidatesFor(std::optional<AssetType> type) {
  // A .json file found this way is typed Text, so it is cached apart from the same file loaded as
  // JSON.
  if (type == AssetType::Text) return {{".txt", AssetType::Text}, {".json", AssetType::Text}};
  std::vector<Candidate> out;
  // The order of this table is kept and becomes the search order within a root.
  for (const Candidate& c : assetExtensions()) {
    if (!type || c.type == *type) out.push_back(c);
  }
  return out;
}

// The kind is part of the key because one path can name several files, such as a .png and a .mp3,
// each needing its own entry.
std::string cacheKey(std::string_view path, AssetType type) {
  return std::string(path) + '#' + std::string(assetTypeName(type));
}

}  // namespace

Resources::Resources(std::vector<std::filesystem::path> roots, const TemplateRegistry& templates)
    : roots_(std::move(roots)), templates_(templates), decoders_(&templates) {}

std::vector<std::filesystem::path> Resources::rootsFromSettings(const Settings& settings,
                                                                std::vector<std::filesystem::path> fallback) {
  const nlohmann::json* value = settings.find("resources.roots");
  if (!value) return fallback;
  std::vector<std::filesystem::path> roots;
  if (value->is_array()) {
    for (const auto& each : *value) {
      // One bad element rejects the whole list: ["a", 3] clears what was gathered and ends in the
      // fallback with a warning, while an absent setting uses the fallback silently.
      if (!each.is_string() || each.get_ref<const std::string&>().empty()) {
        roots.clear();
        break;
      }
      roots.emplace_back(each.get<std::string>());
    }
  }
  if (roots.empty()) {
    log::warn("assets", "setting resources.roots must be a non-empty array of folder names; using the defaults");
    return fallback;
  }
  return roots;
}

std::optional<Resources::Found> Resources::locate(std::string_view path, std::optional<AssetType> type) const {
  const std::vector<Candidate> candidates = candidatesFor(type);
  // Roots are the outer loop, so a .jpg in the first root beats a .png in the second.
  for (const auto& root : roots_) {
    for (const Candidate& c : candidates) {
      std::filesystem::path file = root / std::filesystem::path(std::string(path) + std::string(c.extension));
      // With an error code, a path that cannot be examined counts as no match instead of throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) return Found{std::move(file), c.type};
    }
  }
  return std::nullopt;
}

// Works from the registry alone and does not touch cache_; nullptr means that no builder has this
// path, which the untyped load takes as a cue to try files.
AssetPtr Resources::loadTemplate(std::string_view path) const {
  const TemplateBuilder* builder = templates_.find(path);
  if (!builder) return nullptr;
  return Asset::make(std::string(TemplateRegistry::nameOf(path)), AssetType::Template,
                     std::make_shared<const TemplateAsset>(TemplateAsset{std::string(path), *builder}));
}

AssetPtr Resources::loadFound(std::string_view path, const Found& found) {
  const std::string key = cacheKey(path, found.type);
  if (auto it = cache_.find(key); it != cache_.end()) {
    // An expired entry falls through to a fresh read, and the store below overwrites it.
    if (AssetPtr alive = it->second.lock()) return alive;
  }
  const auto bytes = files::readBytes(found.file);
  if (!bytes) return nullptr;
  AssetPtr asset = decoders_.decode(found.type, {.key = path, .name = assetNameOf(path), .bytes = *bytes});
  // Failures are not remembered, so the next load tries the file again.
  if (asset) cache_[key] = asset;
  return asset;
}

AssetPtr Resources::load(std::string_view path, AssetType type) {
  if (!isSafeRelativePath(path)) {
    log::warn("assets", "refused resource path \"{}\"", path);
    return nullptr;
  }
  if (type == AssetType::Template) return loadTemplate(path);
  if (type == AssetType::Scene) {
    log::warn("assets", "{}: scenes are not resources", path);
    return nullptr;
  }
  const auto found = locate(path, type);
  if (!found) {
    log::debug("assets", "no {} resource at {}", assetTypeName(type), path);
    return nullptr;
  }
  return loadFound(path, *found);
}

AssetPtr Resources::load(std::string_view path) {
  if (!isSafeRelativePath(path)) {
    log::warn("assets", "refused resource path \"{}\"", path);
    return nullptr;
  }
  // A template hides any file with the same path.
  if (AssetPtr asset = loadTemplate(path)) return asset;
  const auto found = locate(path, std::nullopt);
  if (!found) {
    log::debug("assets", "no resource at {}", path);
    return nullptr;
  }
  return loadFound(path, *found);
}

std::vector<AssetPtr> Resources::loadAll(std::string_view folder, AssetType type) {
  std::vector<AssetPtr> out;
  if (!folder.empty() && !isSafeRelativePath(folder)) {
    log::warn("assets", "refused resource folder \"{}\"", folder);
    return out;
  }
  // With "Data" a file stem "a" becomes "Data/a"; with an empty folder it stays "a", since a
  // leading '/' would be refused by load.
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + '/';
  if (type == AssetType::Template) {
    for (const std::string& path : templates_.inFolder(folder)) {
      if (AssetPtr asset = loadTemplate(path)) out.push_back(std::move(asset));
    }
    return out;
  }
  // The set also merges a.txt and a.json into one "a" for a text load; load then picks the .txt if
  // both are in the same root.
  std::set<std::string> names;  // ordered by name, first root wins
  const std::vector<Candidate> candidates = candidatesFor(type);
  for (const auto& root : roots_) {
    std::error_code ec;
    // A root without this folder sets the error code and yields an empty range, so the other roots
    // are still listed.
    for (const auto& entry : std::filesystem::directory_iterator(root / std::string(folder), ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::string ext = entry.path().extension().string();
      const bool wanted = std::any_of(candidates.begin(), candidates.end(),
                                      [&](const Candidate& c) { return c.extension == ext; });
      if (wanted) names.insert(entry.path().stem().string());
    }
  }
  for (const std::string& name : names) {
    // Names whose file cannot be decoded are left out, so the result may be shorter than the set.
    if (AssetPtr asset = load(prefix + name, type)) out.push_back(std::move(asset));
  }
  return out;
}

// Nothing is read or decoded here, so true does not promise that load will succeed.
bool Resources::exists(std::string_view path, AssetType type) const {
  if (!isSafeRelativePath(path)) return false;
  if (type == AssetType::Template) return templates_.has(path);
  return locate(path, type).has_value();
}

}  // namespace engine
