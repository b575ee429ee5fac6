#pragma once
// Checks on the relative paths that name resources and catalogue files, so a path from a
// catalogue, a table or a setting can never reach outside its root.
#include <string_view>

namespace engine {

// True for "TableTool/allInOne" and "Assets/_A/Sound/win.mp3": not empty, relative (no leading
// '/'), no '\\', no NUL, and no empty, "." or ".." segment.
[[nodiscard]] bool isSafeRelativePath(std::string_view path);

// The last '/' segment without its extension: "Assets/_A/Sound/win.mp3" -> "win".
[[nodiscard]] std::string_view assetNameOf(std::string_view path);

}  // namespace engine
