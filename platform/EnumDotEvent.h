#pragma once
// Event names of the analytics back end.
// Each value's name is the text that is sent, exactly as written here (Chinese names
// included): use EnumName, never the number.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Vantor {

enum class EnumDotEvent : std::int32_t {
  ue = 0,
  level = 1,
  obtain = 2,
  startAPP_loading = 4,
  game_play_loading = 5,
  shop = 7,
  home = 8,
  rating = 9,
  install = 10,
  game_play = 12,
  revive = 13,
  game_result = 14,
  aa_download = 15,
};

inline constexpr std::array<std::pair<EnumDotEvent, std::string_view>, 13> kEnumDotEventNames = {{
    {EnumDotEvent::ue, "ue"},
    {EnumDotEvent::level, "level"},
    {EnumDotEvent::obtain, "obtain"},
    {EnumDotEvent::startAPP_loading, "startAPP_loading"},
    {EnumDotEvent::game_play_loading, "game_play_loading"},
    {EnumDotEvent::shop, "shop"},
    {EnumDotEvent::home, "home"},
    {EnumDotEvent::rating, "rating"},
    {EnumDotEvent::install, "install"},
    {EnumDotEvent::game_play, "game_play"},
    {EnumDotEvent::revive, "revive"},
    {EnumDotEvent::game_result, "game_result"},
    {EnumDotEvent::aa_download, "aa_download"},
}};

// The value's name; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(EnumDotEvent value) {
  for (const auto& [each, text] : kEnumDotEventNames) {
    if (each == value) return text;
  }
  return {};
}

}  // namespace Vantor
