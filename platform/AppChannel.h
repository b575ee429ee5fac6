#pragma once
// The distribution channels a build can be made for. The numbers are fixed (the build
// configuration stores the channel by name, older builds by number).
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenor {

enum class AppChannel : std::int32_t {
  Unknown = 0,
  Tov = 1,
  Google = 2,
  IOSInland = 3,
  IOSOverseas = 4,
  ByteDanceMiniGame = 5,
  Test = 6,
  WeChat = 7,
  ByteDanceMiniGameIOS = 8,
  OppoMini = 9,
  VivoMini = 10,
  ZorGoogle = 11,
  WeChat_ASC = 12,
  Vivo_ASC = 13,
  Oppo_ASC = 14,
  WeChat_QelSDK = 15,
  Vivo_QelSDK = 16,
  Oppo_QelSDK = 17,
  Douyin_QelSDK_Android = 18,
  Douyin_QelSDK_IOS = 19,
  IOS_VWEP_China = 20,
  IOS_VWEP_Sea = 21,
  Android_Light = 22,
  Kuaishou_QelSDK_Android = 23,
  Huawei_QelSDK = 24,
  Bilibili_QelSDK = 25,
  Kuaishou_QelSDK = 26,
  OpenHarmony_Light = 27,
};

inline constexpr int kAppChannelCount = 28;

// "ZorGoogle"; "" for a number outside the list.
[[nodiscard]] constexpr std::string_view EnumName(AppChannel channel) {
  constexpr std::string_view kNames[kAppChannelCount] = {
      "Unknown",
      "Tov",
      "Google",
      "IOSInland",
      "IOSOverseas",
      "ByteDanceMiniGame",
      "Test",
      "WeChat",
      "ByteDanceMiniGameIOS",
      "OppoMini",
      "VivoMini",
      "ZorGoogle",
      "WeChat_ASC",
      "Vivo_ASC",
      "Oppo_ASC",
      "WeChat_QelSDK",
      "Vivo_QelSDK",
      "Oppo_QelSDK",
      "Douyin_QelSDK_Android",
      "Douyin_QelSDK_IOS",
      "IOS_VWEP_China",
      "IOS_VWEP_Sea",
      "Android_Light",
      "Kuaishou_QelSDK_Android",
      "Huawei_QelSDK",
      "Bilibili_QelSDK",
      "Kuaishou_QelSDK",
      "OpenHarmony_Light"};
  const auto index = static_cast<std::int32_t>(channel);
  return index >= 0 && index < kAppChannelCount ? kNames[index] : std::string_view();
}

// The channel of that exact name, or nullopt.
[[nodiscard]] constexpr std::optional<AppChannel> ParseAppChannel(std::string_view name) {
  for (int i = 0; i < kAppChannelCount; ++i) {
    if (EnumName(static_cast<AppChannel>(i)) == name) return static_cast<AppChannel>(i);
  }
  return std::nullopt;
}

}  // namespace Quenor
