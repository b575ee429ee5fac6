/*
 * Holds the keys that label analytics values, each as a number in code and a text on the way out.
 * A key can enter as a DotName or as the first entry of a pair in a flat DotObject list. A lookup
 * that finds no row yields an empty text, and a pair with an empty key is dropped, so a key left
 * out of the table loses its value without an error.
 */
#pragma once
// Keys of analytics events and user properties.
// Each value's name is the text that is sent, exactly as written here (Chinese names
// included): use EnumName, never the number.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Vantor {

// 8, 13, 15, 21 and 28 are unused, so casting a running index to this type can give a number that
// has no name.
enum class EnumDotItem : std::int32_t {
  view_show = 0,
  view_state = 1,
  button = 2,
  level_id = 3,
  level_name = 4,
  level_time = 5,
  default_level_time = 6,
  level_fps = 7,
  level_status = 9,
  name = 10,
  num = 11,
  scence = 12,
  loading_time = 14,
  level_expend = 16,
  rc_musiclist = 17,
  music_name = 18,
  action = 19,
  music_fps = 20,
  vibrate_switch = 22,
  sound_switch = 23,
  hitting_switch = 24,
  scene_shaking_switch = 25,
  language_switch = 26,
  rate_action = 27,
  car_use_click = 29,
  sensitivity_switch = 30,
  game_performance = 31,
  play_btn_click = 32,
  miss_prob = 33,
  music_number = 34,
};

// A new key takes an enumerator, a row and a larger size here.
inline constexpr std::array<std::pair<EnumDotItem, std::string_view>, 30> kEnumDotItemNames = {{
    {EnumDotItem::view_show, "view_show"},
    {EnumDotItem::view_state, "view_state"},
    {EnumDotItem::button, "button"},
    {EnumDotItem::level_id, "level_id"},
    {EnumDotItem::level_name, "level_name"},
    {EnumDotItem::level_time, "level_time"},
    {EnumDotItem::default_level_time, "default_level_time"},
    {EnumDotItem::level_fps, "level_fps"},
    {EnumDotItem::level_status, "level_status"},
    {EnumDotItem::name, "name"},
    {EnumDotItem::num, "num"},
    {EnumDotItem::scence, "scence"},
    {EnumDotItem::loading_time, "loading_time"},
    {EnumDotItem::level_expend, "level_expend"},
    {EnumDotItem::rc_musiclist, "rc_musiclist"},
    {EnumDotItem::music_name, "music_name"},
    {EnumDotItem::action, "action"},
    {EnumDotItem::music_fps, "music_fps"},
    {EnumDotItem::vibrate_switch, "vibrate_switch"},
    {EnumDotItem::sound_switch, "sound_switch"},
    {EnumDotItem::hitting_switch, "hitting_switch"},
    {EnumDotItem::scene_shaking_switch, "scene_shaking_switch"},
    {EnumDotItem::language_switch, "language_switch"},
    {EnumDotItem::rate_action, "rate_action"},
    {EnumDotItem::car_use_click, "car_use_click"},
    {EnumDotItem::sensitivity_switch, "sensitivity_switch"},
    {EnumDotItem::game_performance, "game_performance"},
    {EnumDotItem::play_btn_click, "play_btn_click"},
    {EnumDotItem::miss_prob, "miss_prob"},
    {EnumDotItem::music_number, "music_number"},
}};

// The value's name; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(EnumDotItem value) {
  // Rows are found by comparing because numbers and positions differ: music_number is 34 but sits
  // at index 29.
  for (const auto& [each, text] : kEnumDotItemNames) {
    if (each == value) return text;
  }
  return {};
}

}  // namespace Vantor
