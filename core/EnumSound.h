#pragma once
// The sound effects. Each value's name is also the name of its clip under the asset label
// "Sound", and so its key among SoundManager's effect sources.
#include <array>
#include <cstdint>
#include <string_view>

enum class EnumSound : std::int32_t {
  attack = 0,
  normalBtn = 1,
  award = 2,
  boom = 3,
  fail = 4,
  funBtn = 5,
  musicItemMove = 6,
  oneStar = 7,
  shopAnim = 8,
  startBtn = 9,
  threeStar = 10,
  twoStar = 11,
  uieffct = 12,
  win = 13,
  leveltip = 14,
  litaward = 15,
  bestAward = 16,
};

inline constexpr std::array<std::string_view, 17> kEnumSoundNames{
    "attack",  "normalBtn", "award",   "boom", "fail",     "funBtn",   "musicItemMove", "oneStar",   "shopAnim",
    "startBtn", "threeStar", "twoStar", "uieffct", "win", "leveltip", "litaward",      "bestAward"};

// The clip name of `sound`; "" for a value outside the list.
[[nodiscard]] constexpr std::string_view EnumSoundName(EnumSound sound) {
  const auto index = static_cast<std::int32_t>(sound);
  return index >= 0 && index < static_cast<std::int32_t>(kEnumSoundNames.size())
             ? kEnumSoundNames[static_cast<std::size_t>(index)]
             : std::string_view{};
}
