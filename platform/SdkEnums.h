/*
 * Pairs each enumeration with a constexpr EnumName overload that looks the value up in a small
 * table of its own. Overload resolution picks the table from the argument's type, and the shared
 * template detail::nameIn does the search. The numbers are written out explicitly and are not
 * uniform: some lists start at 1 or skip values, so a value must not be used as an index into its
 * table. A new enumerator needs a row in the matching table as well, since the code compiles
 * without it and the name then comes back empty.
 */
#pragma once
// The small enumerations of the SDK vocabulary, each with EnumName() giving the value's name
// ("" for a number outside the list), which is how they appear in log lines and payloads.
#include <cstdint>
#include <string_view>
#include <utility>

namespace Quenor {

enum class BannerType : std::int32_t { Bottom = 0, Top = 1 };
// The leading underscores are there because a C++ identifier cannot start with a digit, and
// EnumName keeps them: _5G gives "_5G". A zero-initialised value means WIFI here, not UnKnown,
// which is 6.
enum class NetworkType : std::int32_t { WIFI = 0, _5G = 1, _4G = 2, _3G = 3, _2G = 4, NO = 5, UnKnown = 6 };
// Unlike NetworkType, UnKnown is 0 here, so a zero-initialised value reads as unknown.
enum class DeviceType : std::int32_t { UnKnown = 0, Window = 1, Android = 2, Ios = 3, Mac = 4, Devtools = 5 };
enum class PatchAdType : std::int32_t { Center = 0, Bottom = 1, Custom = 2 };
enum class CallBackCode : std::int32_t { IntersOnClose = 0 };
// Starts at 1, so a zero-initialised value matches no enumerator and its name is empty.
enum class SpecialEventName : std::int32_t { ShareAction = 1, TutorialFinish = 2, GameReady = 3, ClickVideo = 4 };
enum class LeaderboardTimeSpan : std::int32_t { Daily = 0, Weekly = 1, AllTime = 2 };
// The values jump from 0 to 3; 1 and 2 can be held by the type but have no name.
enum class LeaderboardCollection : std::int32_t { Public = 0, Friends = 3 };
enum class CrossActionType : std::int32_t { Show = 0, Click = 1 };

namespace detail {
// N is deduced from the array, so a table can grow without a count to update. The returned view
// points at the string literal rather than into the table, so it stays valid after the caller's
// local table is gone.
template <class E, size_t N>
constexpr std::string_view nameIn(const std::pair<E, std::string_view> (&names)[N], E value) {
  for (const auto& [each, name] : names) {
    // Compares by value, not position: LeaderboardCollection 3 is found in the second row and
    // gives "Friends".
    if (each == value) return name;
  }
  // Reached when no row matches, as with static_cast<BannerType>(7); the result is an empty view,
  // so callers need no null check.
  return {};
}
}  // namespace detail

constexpr std::string_view EnumName(BannerType v) {
  constexpr std::pair<BannerType, std::string_view> names[] = {{BannerType::Bottom, "Bottom"}, {BannerType::Top, "Top"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(NetworkType v) {
  using N = NetworkType;
  constexpr std::pair<N, std::string_view> names[] = {{N::WIFI, "WIFI"}, {N::_5G, "_5G"}, {N::_4G, "_4G"},
                                                      {N::_3G, "_3G"},   {N::_2G, "_2G"}, {N::NO, "NO"},
                                                      {N::UnKnown, "UnKnown"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(DeviceType v) {
  using D = DeviceType;
  constexpr std::pair<D, std::string_view> names[] = {{D::UnKnown, "UnKnown"}, {D::Window, "Window"}, {D::Android, "Android"},
                                                      {D::Ios, "Ios"},         {D::Mac, "Mac"},       {D::Devtools, "Devtools"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(PatchAdType v) {
  using P = PatchAdType;
  constexpr std::pair<P, std::string_view> names[] = {{P::Center, "Center"}, {P::Bottom, "Bottom"}, {P::Custom, "Custom"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(CallBackCode v) {
  constexpr std::pair<CallBackCode, std::string_view> names[] = {{CallBackCode::IntersOnClose, "IntersOnClose"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(SpecialEventName v) {
  using S = SpecialEventName;
  constexpr std::pair<S, std::string_view> names[] = {{S::ShareAction, "ShareAction"}, {S::TutorialFinish, "TutorialFinish"},
                                                      {S::GameReady, "GameReady"},     {S::ClickVideo, "ClickVideo"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(LeaderboardTimeSpan v) {
  using L = LeaderboardTimeSpan;
  constexpr std::pair<L, std::string_view> names[] = {{L::Daily, "Daily"}, {L::Weekly, "Weekly"}, {L::AllTime, "AllTime"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(LeaderboardCollection v) {
  using L = LeaderboardCollection;
  constexpr std::pair<L, std::string_view> names[] = {{L::Public, "Public"}, {L::Friends, "Friends"}};
  return detail::nameIn(names, v);
}
constexpr std::string_view EnumName(CrossActionType v) {
  constexpr std::pair<CrossActionType, std::string_view> names[] = {{CrossActionType::Show, "Show"},
                                                                    {CrossActionType::Click, "Click"}};
  return detail::nameIn(names, v);
}

}  // namespace Quenor
