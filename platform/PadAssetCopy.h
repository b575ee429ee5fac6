#pragma once
// Copies a delivered asset pack into the data directory: every regular file below the pack's
// "assets" folder goes to the same relative place under DATA_DIR/pad_assets, unless the copy
// there already has the same MD5 digest.
//
// The pack folder comes from the host, so its content is outside input:
//   - a file outside <pack>/assets is skipped (reported);
//   - a target whose relative part is absolute or holds "..", or that would pass through a
//     symbolic link below the destination (or be one), is refused; links inside the pack are
//     not followed (a linked folder is not entered, a linked file is not read);
//   - each file is written to a temporary name beside its target and renamed over it, so a
//     reader sees the old file or the new one, never a part.
// One file that cannot be written is reported and the others still go.
//
// Plain file work, no World: it runs on the file-task thread (Vantor::FileTasks) and its
// report, with the log lines in order, is read on the main thread.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quenor {

struct PlayAssetDeliveryPaths {
  // The folder that receives the copied content of delivered packs: DATA_DIR + "/pad_assets".
  [[nodiscard]] static std::filesystem::path RuntimePathRoot(const std::filesystem::path& dataDir);
};

class PadAssetCopy {
 public:
  struct Report {
    std::vector<std::string> lines;     // the SDK debug lines, in order
    std::vector<std::string> problems;  // skipped, refused and failed files, with the reason
    size_t copied = 0;
    size_t unchanged = 0;
  };

  // Copies `from`'s assets into `to`; nothing when `from` is not an existing folder.
  [[nodiscard]] static Report CopyFolderIfNoExistsOrMD5NoMatch(const std::filesystem::path& from,
                                                               const std::filesystem::path& to);
  // False when `path2` does not exist; otherwise true exactly when both files have the same MD5.
  [[nodiscard]] static bool PadFileIsMatch(const std::filesystem::path& path1, const std::filesystem::path& path2);
  // The file's MD5 as 32 lower-case hex digits; nullopt when it cannot be read.
  [[nodiscard]] static std::optional<std::string> Md5Of(const std::filesystem::path& file);
  // Where `file` (below `from`) goes under `to`; nullopt with the reason when it must not be
  // copied (outside <from>/assets, "..", absolute, through a link below `to`).
  [[nodiscard]] static std::optional<std::filesystem::path> TargetFor(const std::filesystem::path& from,
                                                                      const std::filesystem::path& file,
                                                                      const std::filesystem::path& to, std::string& why);
};

}  // namespace Quenor
