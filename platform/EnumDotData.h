/*
 * Gives each analytics value a fixed number in code and the text that goes out for it. The enum
 * supplies the numbers, the table pairs each one with its text, and EnumName searches the table
 * from the top and returns a view of a literal, which stays valid for the whole run. DotName and
 * the enum overload of DotEvent call EnumName, so a call site can pass the value itself.
 */
#pragma once
// Values of analytics events and user properties (also the run result win / lose and
// the remote-configuration key of the song order).
// Each value's name is the text that is sent, exactly as written here (Chinese names
// included): use EnumName, never the number.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Vantor {

// Numbers have gaps, such as 7, 8 and 12, so a value is not its row in the table: 启动游戏加载 is 9 but
// stands at index 7. view_show and level_time also exist in EnumDotItem under other numbers (34
// here against 0 there, 51 against 5), so a number means nothing without its type.
enum class EnumDotData : std::int32_t {
  首页 = 0,
  皮肤 = 1,
  设置 = 2,
  关卡 = 3,
  复活 = 4,
  胜利 = 5,
  失败 = 6,
  启动游戏加载 = 9,
  进入关卡加载 = 10,
  搜索 = 11,
  开始游戏 = 13,
  使用皮肤 = 17,
  关闭 = 19,
  返回 = 21,
  视频获得生命 = 22,
  开始 = 23,
  金币 = 24,
  首帧 = 27,
  尾帧 = 28,
  加载错误 = 29,
  error_musicFail = 30,
  error_JsonFail = 31,
  view_show = 34,
  on = 37,
  off = 38,
  cancel = 41,
  win = 42,
  lose = 43,
  end = 45,
  level_time = 51,
  music_time = 52,
  loading_failed = 56,
  fast = 57,
  shop_click = 58,
  install_click = 59,
  home_click = 60,
  rating_click = 61,
  rate_click = 62,
  search_click = 64,
  free_play = 72,
  playmusiclist_click = 73,
  use_click = 77,
  back_click = 78,
  playnext_click = 79,
  pause_click = 82,
  life_add2_click = 83,
  rc_musiclist_142 = 84,
};

// The size is written out: one row too many fails to compile, while a missing row leaves a blank
// pair at the end and makes that value's name empty.
inline constexpr std::array<std::pair<EnumDotData, std::string_view>, 47> kEnumDotDataNames = {{
    {EnumDotData::首页, "首页"},
    {EnumDotData::皮肤, "皮肤"},
    {EnumDotData::设置, "设置"},
    {EnumDotData::关卡, "关卡"},
    {EnumDotData::复活, "复活"},
    {EnumDotData::胜利, "胜利"},
    {EnumDotData::失败, "失败"},
    {EnumDotData::启动游戏加载, "启动游戏加载"},
    {EnumDotData::进入关卡加载, "进入关卡加载"},
    {EnumDotData::搜索, "搜索"},
    {EnumDotData::开始游戏, "开始游戏"},
    {EnumDotData::使用皮肤, "使用皮肤"},
    {EnumDotData::关闭, "关闭"},
    {EnumDotData::返回, "返回"},
    {EnumDotData::视频获得生命, "视频获得生命"},
    {EnumDotData::开始, "开始"},
    {EnumDotData::金币, "金币"},
    {EnumDotData::首帧, "首帧"},
    {EnumDotData::尾帧, "尾帧"},
    {EnumDotData::加载错误, "加载错误"},
    {EnumDotData::error_musicFail, "error_musicFail"},
    {EnumDotData::error_JsonFail, "error_JsonFail"},
    {EnumDotData::view_show, "view_show"},
    {EnumDotData::on, "on"},
    {EnumDotData::off, "off"},
    {EnumDotData::cancel, "cancel"},
    {EnumDotData::win, "win"},
    {EnumDotData::lose, "lose"},
    {EnumDotData::end, "end"},
    {EnumDotData::level_time, "level_time"},
    {EnumDotData::music_time, "music_time"},
    {EnumDotData::loading_failed, "loading_failed"},
    {EnumDotData::fast, "fast"},
    {EnumDotData::shop_click, "shop_click"},
    {EnumDotData::install_click, "install_click"},
    {EnumDotData::home_click, "home_click"},
    {EnumDotData::rating_click, "rating_click"},
    {EnumDotData::rate_click, "rate_click"},
    {EnumDotData::search_click, "search_click"},
    {EnumDotData::free_play, "free_play"},
    {EnumDotData::playmusiclist_click, "playmusiclist_click"},
    {EnumDotData::use_click, "use_click"},
    {EnumDotData::back_click, "back_click"},
    {EnumDotData::playnext_click, "playnext_click"},
    {EnumDotData::pause_click, "pause_click"},
    {EnumDotData::life_add2_click, "life_add2_click"},
    {EnumDotData::rc_musiclist_142, "rc_musiclist_142"},
}};

// The value's name; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(EnumDotData value) {
  for (const auto& [each, text] : kEnumDotDataNames) {
    if (each == value) return text;
  }
  return {};
}

}  // namespace Vantor
