#pragma once
// Joins a folder and a file name that came from outside (a URL segment, a setting, a message)
// so that the name can never point anywhere else.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// True when `name` is one plain file name: not empty, not "." or "..", no '/' or '\\', no
// '?' or '#' (a URL query or fragment left on it), no NUL.
[[nodiscard]] bool isPlainFileName(std::string_view name);

// folder / name, or std::nullopt (with a warning naming the refused name) when `name` is not
// a plain file name.
[[nodiscard]] std::optional<std::filesystem::path> joinFileName(const std::filesystem::path& folder,
                                                                std::string_view name);

}  // namespace engine
