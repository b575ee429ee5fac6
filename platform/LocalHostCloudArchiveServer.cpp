/*
 * Simulates a cloud save by holding the archive in memory and writing it as one JSON text to the
 * preference store. StartServer must run first, because it fills Cloud from the stored text; after
 * that SetData changes Cloud and rewrites the whole text, while GetData and GetKeys answer from
 * memory before they return. Parsing is lenient per item, so one malformed entry does not cost the
 * player the others.
 */
#include "platform/LocalHostCloudArchiveServer.h"

#include "platform/KeptObject.h"

#include "core/SavedPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <type_traits>

namespace Quenor {
namespace {

constexpr std::string_view kChannel = "sdk";

engine::Ref<LocalHostCloudArchiveServer>& current() {
  static engine::Ref<LocalHostCloudArchiveServer> server;
  return server;
}

// Empty text counts as blank too, since the search then finds nothing.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::string LocalHostCloudArchive::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, item] : Data) {
    // Each inner pair starts with a string, which makes the JSON library build an object here and
    // not an array.
    out[key] = {{"Key", item.Key}, {"Version", item.Version}, {"Content", item.Content}};
  }
  // Invalid UTF-8 in an item becomes U+FFFD instead of throwing, so Content that is not valid
  // UTF-8 does not come back byte for byte.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<LocalHostCloudArchive> LocalHostCloudArchive::FromJson(std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which the object test below
  // turns away as well.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  LocalHostCloudArchive archive;
  for (const auto& [key, value] : parsed.items()) {
    // The outer key stands in when the item has no "Key" field of its own.
    DataItem item{key, 0, {}};
    // A missing or null field keeps its default; a field of another kind spoils the item.
    const auto read = [&value](const char* name, auto& field) {
      using Field = std::decay_t<decltype(field)>;
      const auto found = value.find(name);
      if (found == value.end() || found->is_null()) return true;
      if constexpr (std::is_same_v<Field, std::string>) {
        if (!found->is_string()) return false;
      } else {
        // Version 3 is accepted; 3.0 or "3" is not an integer in JSON terms and drops the item.
        if (!found->is_number_integer()) return false;
      }
      field = found->template get<Field>();
      return true;
    };
    if (!value.is_object() || !read("Key", item.Key) || !read("Version", item.Version) ||
        !read("Content", item.Content)) {
      engine::log::warn(kChannel, "local cloud archive: item '{}' is not (Key, Version, Content); left out", key);
      continue;
    }
    // Filed under the outer key even if the inner "Key" differs, because lookups go by the map
    // key.
    archive.Data[key] = std::move(item);
  }
  return archive;
}

LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
  if (LocalHostCloudArchiveServer* live = current().get()) return live;
  auto* made = MakeKeptObject<LocalHostCloudArchiveServer>(kObjectName, "LocalHostCloudArchiveServer");
  // Without a World this stores null, so the next call tries again.
  current() = made;
  return made;
}

void LocalHostCloudArchiveServer::StartServer(float autoSyncTime) {
  const std::string stored =
      preferences().getString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, "");
  // Emptied first, so that a restart with blank or unreadable text does not keep items from the
  // previous run.
  Cloud = LocalHostCloudArchive{};
  if (!isBlank(stored)) {
    if (auto loaded = LocalHostCloudArchive::FromJson(stored)) {
      Cloud = std::move(*loaded);
    } else {
      engine::log::warn(kChannel, "local cloud archive: the stored text is not a JSON object; starting empty");
    }
  }
  AutoSyncTime = autoSyncTime > 0.0f ? autoSyncTime : 5.0f;
  Cache = Cloud;
  CurrentTime = 0.0f;
  IsRunning = true;
  Modify = false;
}

// Replaces any earlier item whatever its version. Before StartServer, Cloud would hold only this
// item, and saving it would overwrite the stored archive.
void LocalHostCloudArchiveServer::SetData(const std::string& key, std::int64_t version, const std::string& content) {
  Cloud.Data[key] = LocalHostCloudArchive::DataItem{key, version, content};
  // The save below writes all of Cloud, so nothing is left for TryAutoUploadSync.
  Modify = false;
  SaveCloudToPlayerPrefs();
}

void LocalHostCloudArchiveServer::GetData(const std::string& key, const GetDataSuccess& success,
                                          const Fail& /*fail*/) const {
  if (!success) return;
  const auto found = Cloud.Data.find(key);
  // A caller cannot tell a missing key from an item stored with version 0 and empty content.
  if (found == Cloud.Data.end()) {
    success(CloudArchiveGetDateResult{key, 0, ""});
  } else {
    success(CloudArchiveGetDateResult{key, found->second.Version, found->second.Content});
  }
}

void LocalHostCloudArchiveServer::GetKeys(const GetKeysSuccess& success, const Fail& /*fail*/) const {
  if (!success) return;
  CloudArchiveGetKeysResult result;
  result.KeyVersion.reserve(Cloud.Data.size());
  // Entries come out in the map's key order, not in the order they were set.
  for (const auto& [key, item] : Cloud.Data) result.KeyVersion.push_back(ArchiveKeyInfo{key, item.Version});
  success(result);
}

void LocalHostCloudArchiveServer::UploadSync() {
  SaveCloudToPlayerPrefs();
  Modify = false;
}

void LocalHostCloudArchiveServer::TryAutoUploadSync() {
  if (Modify) UploadSync();
}

void LocalHostCloudArchiveServer::SaveCloudToPlayerPrefs() {
  engine::PreferenceStore& store = preferences();
  store.setString(KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY, Cloud.ToJson());
  store.save();
}

engine::PreferenceStore& LocalHostCloudArchiveServer::preferences() const { return core::SavedPrefs::storeOf(world()); }

}  // namespace Quenor
