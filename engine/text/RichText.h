#pragma once
// Rich-text tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (quotes around the value
// are allowed) and <size=N>, each closed by </color> or </size>; they nest. A tag is only a
// tag when it is well formed and matched: an unclosed opener, a stray closer or a bad value
// is shown as the literal text it is. A tag colour replaces the base colour's RGB and its
// alpha is multiplied by the base alpha; a size replaces the base size.
#include "engine/render/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::text {

struct StyledChar {
  char32_t code = 0;
  Color color;
  float size = 0.0f;
};

// With `enabled` false every character is literal and takes the base style.
[[nodiscard]] std::vector<StyledChar> parseRichText(std::string_view utf8, Color baseColor, float baseSize,
                                                    bool enabled = true);

// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lightblue", ...); case-insensitive.
[[nodiscard]] std::optional<Color> parseTagColor(std::string_view value);

}  // namespace engine::text
