#pragma once
// The persistent data directory (preferences, download cache, logs). The folder and its
// subfolders are created when first asked for, with every missing parent.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataDirectory {
 public:
  explicit DataDirectory(std::filesystem::path root);

  // $XDG_DATA_HOME/lanebeat, else $HOME/.local/share/lanebeat, else ./lanebeat-data.
  [[nodiscard]] static std::filesystem::path defaultRoot();

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

  // Creates the root when missing; false (logged) when it cannot be made.
  [[nodiscard]] bool ensure() const;

  // root / relative, created when missing. `relative` is one of the program's own folder
  // names ("Download/bgm"); std::nullopt when it is absolute, climbs out with "..", or
  // cannot be created.
  [[nodiscard]] std::optional<std::filesystem::path> folder(std::string_view relative) const;

  // folder(relative) / name, where `name` comes from outside and must be a plain file name.
  [[nodiscard]] std::optional<std::filesystem::path> file(std::string_view relative, std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
