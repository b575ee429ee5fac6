/*
 * Builds a lookup table of assets from JSON and answers which entries a key names and where their
 * files come from. Text is parsed, groups are read, then entries are checked one by one against
 * those groups; a bad entry is dropped with a warning while a bad top level rejects the whole
 * catalogue. Entries stay in file order in a vector, with a map from address to index beside it.
 * Whether an entry is remote is worked out on request from its file and its group's current base
 * URL.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SafePath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace engine {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isUrl(std::string_view text) { return startsWith(text, "http://") || startsWith(text, "https://"); }

// Upper-case digits are refused, so a stored hash can be compared as plain text with lower-case
// hex.
bool isHexHash(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

// A missing field and one of the wrong kind both read as empty. A numeric "hash", for instance,
// becomes empty and then fails the 64-digit test.
std::string stringField(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One entry, or std::nullopt with the reason logged.
std::optional<CatalogueEntry> readEntry(const nlohmann::json& json, std::string_view source,
                                        const std::map<std::string, std::string, std::less<>>& groups) {
  if (!json.is_object()) {
    log::warn("assets", "{}: an entry is not an object", source);
    return std::nullopt;
  }
  CatalogueEntry entry;
  entry.address = stringField(json, "address");
  if (entry.address.empty()) {
    log::warn("assets", "{}: an entry has no address", source);
    return std::nullopt;
  }
  // Returns std::nullopt so that a failed check can log and leave readEntry in one statement.
  const auto bad = [&](std::string_view why) {
    log::warn("assets", "{}: entry {} left out: {}", source, entry.address, why);
    return std::nullopt;
  };
  entry.file = stringField(json, "file");
  // A type that is given but unknown rejects the entry; the extension is consulted only when the
  // field is absent.
  if (json.contains("type")) {
    const auto type = json["type"].is_string() ? parseAssetType(json["type"].get<std::string>()) : std::nullopt;
    if (!type) return bad("unknown type");
    entry.type = *type;
  } else {
    // "Sound/win.mp3" gives ".mp3" and so Audio. If the last dot sits in a folder name, as in
    // "a.b/c", the text ".b/c" matches no extension and the entry is dropped.
    const size_t dot = entry.file.rfind('.');
    const auto type = dot == std::string::npos ? std::nullopt : assetTypeForExtension(entry.file.substr(dot));
    if (!type) return bad("no type and no known file extension");
    entry.type = *type;
  }
  // No extension maps to Scene, so a scene entry has to state its type. Its file is not checked,
  // because the entry is identified by a scene name instead.
  if (entry.type == AssetType::Scene) {
    entry.scene = stringField(json, "scene");
    if (entry.scene.empty()) entry.scene = std::string(assetNameOf(entry.address));
  } else if (!entry.fileIsUrl() && !isSafeRelativePath(entry.file)) {
    return bad("file must be a relative path inside the content root or an http(s) URL");
  }
  if (json.contains("labels")) {
    if (!json["labels"].is_array()) return bad("labels must be an array of strings");
    // One empty or non-string label drops the whole entry, not just that label.
    for (const auto& label : json["labels"]) {
      if (!label.is_string() || label.get_ref<const std::string&>().empty()) return bad("labels must be strings");
      entry.labels.push_back(label.get<std::string>());
    }
  }
  if (json.contains("group")) {
    entry.group = stringField(json, "group");
    if (!groups.contains(entry.group)) return bad("unknown group");
  }
  if (json.contains("size")) {
    const auto& size = json["size"];
    // The sign is tested before the unsigned read below, where -1 would turn into
    // 18446744073709551615. A fraction such as 2.5 is not an integer and fails the first test.
    if (!size.is_number_integer() || (!size.is_number_unsigned() && size.get<std::int64_t>() < 0)) {
      return bad("size must be a whole number of bytes");
    }
    entry.size = json["size"].get<std::uint64_t>();
  }
  if (json.contains("hash")) {
    entry.hash = stringField(json, "hash");
    if (!isHexHash(entry.hash)) return bad("hash must be 64 lower-case hex digits");
  }
  return entry;
}

}  // namespace

bool CatalogueEntry::hasLabel(std::string_view label) const {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

bool CatalogueEntry::fileIsUrl() const { return isUrl(file); }

std::optional<AssetCatalogue> AssetCatalogue::parse(std::string_view text, std::string_view source) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    log::warn("assets", "catalogue {} is not valid JSON", source);
    return std::nullopt;
  }
  return fromJson(json, source);
}

// An unreadable file gives std::nullopt with no message from here, while bad content is logged by
// parse.
std::optional<AssetCatalogue> AssetCatalogue::loadFile(const std::filesystem::path& file) {
  const auto text = files::readText(file);
  if (!text) return std::nullopt;
  return parse(*text, file.string());
}

std::optional<AssetCatalogue> AssetCatalogue::fromJson(const nlohmann::json& json, std::string_view source) {
  // contains has to come before the subscript: json is const, and subscripting a const object with
  // a missing key is undefined.
  if (!json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
    log::warn("assets", "catalogue {} must be an object with an \"entries\" array", source);
    return std::nullopt;
  }
  AssetCatalogue catalogue;
  if (json.contains("version")) {
    const auto& v = json["version"];
    // A version written as the number 3 is kept as the text "3"; other kinds leave it empty.
    catalogue.version_ = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : std::string();
  }
  // Registered up front so that entries without a group resolve even when the file lists no
  // groups. A "local" group in the file can still replace this value.
  catalogue.groupBaseUrls_["local"] = "";
  if (json.contains("groups") && json["groups"].is_object()) {
    for (const auto& [name, group] : json["groups"].items()) {
      if (!isPlainFileName(name) || !group.is_object()) {
        log::warn("assets", "{}: group \"{}\" left out", source, name);
        continue;
      }
      const std::string base = stringField(group, "baseUrl");
      if (!base.empty() && !isUrl(base)) {
        log::warn("assets", "{}: group {} has a base URL that is not http(s); it stays local", source, name);
      }
      // A group whose base URL is refused is still recorded, so entries naming it pass the group
      // check and count as local.
      catalogue.groupBaseUrls_[name] = isUrl(base) ? base : std::string();
    }
  }
  for (const auto& each : json["entries"]) {
    auto entry = readEntry(each, source, catalogue.groupBaseUrls_);
    if (!entry) continue;
    if (catalogue.byAddress_.contains(entry->address)) {
      log::warn("assets", "{}: address {} appears twice; the first stands", source, entry->address);
      continue;
    }
    // The index is taken before the push, when the size equals the new entry's position. Indices
    // stay right when the vector reallocates, which pointers would not.
    catalogue.byAddress_[entry->address] = catalogue.entries_.size();
    catalogue.entries_.push_back(std::move(*entry));
  }
  return catalogue;
}

// The pointer refers into entries_, so it must not outlive the catalogue or an assignment over it.
const CatalogueEntry* AssetCatalogue::find(std::string_view address) const {
  const auto it = byAddress_.find(address);
  return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

// An address wins over a label of the same text, which then cannot be reached through this call.
std::vector<const CatalogueEntry*> AssetCatalogue::resolve(std::string_view key) const {
  if (const CatalogueEntry* entry = find(key)) return {entry};
  std::vector<const CatalogueEntry*> out;
  for (const auto& entry : entries_) {
    if (entry.hasLabel(key)) out.push_back(&entry);
  }
  return out;
}

// Keys come in order of first appearance: entries a and b that both carry label x give a, x, b.
// The set only detects repeats, since its own order would be alphabetical.
std::vector<std::string> AssetCatalogue::keys() const {
  std::set<std::string> seen;
  std::vector<std::string> out;
  for (const auto& entry : entries_) {
    if (seen.insert(entry.address).second) out.push_back(entry.address);
    for (const auto& label : entry.labels) {
      if (seen.insert(label).second) out.push_back(label);
    }
  }
  return out;
}

// Takes effect for entries already parsed, because isRemote and urlOf read the map on each call.
// An empty URL makes the group local.
void AssetCatalogue::setGroupBaseUrl(const std::string& group, std::string baseUrl) {
  groupBaseUrls_[group] = std::move(baseUrl);
}

bool AssetCatalogue::isRemote(const CatalogueEntry& entry) const {
  // Scenes are ruled out first, so a scene entry in a group with a base URL still counts as not
  // remote.
  if (entry.type == AssetType::Scene) return false;
  if (entry.fileIsUrl()) return true;
  const auto it = groupBaseUrls_.find(entry.group);
  return it != groupBaseUrls_.end() && !it->second.empty();
}

std::string AssetCatalogue::urlOf(const CatalogueEntry& entry) const {
  if (entry.fileIsUrl()) return entry.file;
  const auto it = groupBaseUrls_.find(entry.group);
  if (it == groupBaseUrls_.end() || it->second.empty()) return {};
  std::string base = it->second;
  // One trailing slash is dropped so that a base ending in "aa/" and the file "win.mp3" join as
  // "aa/win.mp3", without a double slash.
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base + '/' + entry.file;
}

}  // namespace engine
