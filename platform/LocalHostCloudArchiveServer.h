#pragma once
// The cloud archive of channels without a cloud save: items (key, version, content) kept in
// the preference store as one JSON text under a plain key,
//   {"<key>": {"Key": "<key>", "Version": 3, "Content": "..."}, ...}
// and written through (and the store saved) on every SetData. Nothing runs on a timer:
// UploadSync writes at once, TryAutoUploadSync only when Modify is set.
//
// The store is the World's one preference store (SavedPrefs::storeOf). Main thread only.
#include "platform/CloudArchiveResults.h"

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace Quenor {

struct LocalHostCloudArchive {
  struct DataItem {
    std::string Key;
    std::int64_t Version = 0;
    std::string Content;
    bool operator==(const DataItem&) const = default;
  };
  std::map<std::string, DataItem> Data;

  // The stored form above.
  [[nodiscard]] std::string ToJson() const;
  // std::nullopt for text that is not a JSON object; items of the wrong shape are left out
  // (logged), the others kept.
  [[nodiscard]] static std::optional<LocalHostCloudArchive> FromJson(std::string_view text);
};

class LocalHostCloudArchiveServer : public engine::Behaviour {
 public:
  static constexpr std::string_view KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY =
      "QUENOR_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";
  static constexpr std::string_view kObjectName = "本地云存档模拟";

  using GetDataSuccess = std::function<void(const CloudArchiveGetDateResult&)>;
  using GetKeysSuccess = std::function<void(const CloudArchiveGetKeysResult&)>;
  using Fail = std::function<void(const std::string&)>;

  LocalHostCloudArchive Cloud;  // the stored archive
  LocalHostCloudArchive Cache;  // a copy taken at start
  float AutoSyncTime = 30.0f;
  bool IsRunning = false;
  bool Modify = false;
  float CurrentTime = 0.0f;

  // The server of the current World, made on first use (object "本地云存档模拟", kept across
  // scene loads); nullptr (logged) when no World is current.
  [[nodiscard]] static LocalHostCloudArchiveServer* Instance();

  // Loads the stored archive (blank or unreadable text: empty) and starts; an auto-sync time of
  // 0 or less becomes 5.
  void StartServer(float autoSyncTime);
  void SetData(const std::string& key, std::int64_t version, const std::string& content);
  // Answers (key, 0, "") for a key that is not stored; `fail` is never called.
  void GetData(const std::string& key, const GetDataSuccess& success, const Fail& fail) const;
  // One entry per stored item; `fail` is never called.
  void GetKeys(const GetKeysSuccess& success, const Fail& fail) const;
  void UploadSync();
  void TryAutoUploadSync();
  // Writes the whole archive to the preference store and saves the store.
  void SaveCloudToPlayerPrefs();

 private:
  [[nodiscard]] engine::PreferenceStore& preferences() const;
};

}  // namespace Quenor
