#pragma once
// What the cloud-archive operations answer: one stored item, or every key with its version.
#include <cstdint>
#include <string>
#include <vector>

namespace Quenor {

struct ArchiveKeyInfo {
  std::string key;
  std::int64_t version = 0;
  bool operator==(const ArchiveKeyInfo&) const = default;
};

struct CloudArchiveGetDateResult {
  std::string Key;
  std::int64_t Version = 0;
  std::string Content;
  bool operator==(const CloudArchiveGetDateResult&) const = default;
};

struct CloudArchiveGetKeysResult {
  std::vector<ArchiveKeyInfo> KeyVersion;
  bool operator==(const CloudArchiveGetKeysResult&) const = default;
};

}  // namespace Quenor
