#pragma once
// The text of a "language" table key for labels built before the label itself can look it up.
#include <string>
#include <string_view>

namespace scenes {

// The key's English text, or the key itself (logged) when the tables or the row are missing.
[[nodiscard]] std::string uiText(std::string_view key);

}  // namespace scenes
