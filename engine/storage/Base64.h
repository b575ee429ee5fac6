#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::base64 {

[[nodiscard]] std::string encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string encode(std::string_view bytes);

// Strict: the length must be a multiple of four, only alphabet characters, and '=' only as
// the last one or two characters. Anything else (whitespace included) gives std::nullopt.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace engine::base64
