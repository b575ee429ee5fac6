#pragma once
// The frame-rate buckets of the analytics: the texts of the main scheme and the user-data names
// of the other. Each bucket includes its lower bound.
#include "platform/EnumUserData.h"

#include <string_view>

struct MyDotDataStr {
  static constexpr std::string_view FpsLessThan10 = "小于10帧";
  static constexpr std::string_view Fps10To20 = "10~20帧";
  static constexpr std::string_view Fps20To30 = "20~30帧";
  static constexpr std::string_view Fps30To40 = "30~40帧";
  static constexpr std::string_view Fps40To50 = "40~50帧";
  static constexpr std::string_view Fps50To60 = "50~60帧";
  static constexpr std::string_view FpsMoreThan60 = "大于60帧";

  // The text for an average frame rate; "" below 0 (or not a number).
  [[nodiscard]] static constexpr std::string_view BucketText(float fps) {
    if (fps >= 60) return FpsMoreThan60;
    if (fps >= 50) return Fps50To60;
    if (fps >= 40) return Fps40To50;
    if (fps >= 30) return Fps30To40;
    if (fps >= 20) return Fps20To30;
    if (fps >= 10) return Fps10To20;
    if (fps >= 0) return FpsLessThan10;
    return {};
  }

  // The user-data bucket; anything not in another bucket counts as 10..20.
  [[nodiscard]] static constexpr Vantor::EnumUserData BucketName(float fps) {
    using Vantor::EnumUserData;
    if (fps >= 60) return EnumUserData::More_than60;
    if (fps >= 50) return EnumUserData::fps_50_60;
    if (fps >= 40) return EnumUserData::fps_40_50;
    if (fps >= 30) return EnumUserData::fps_30_40;
    if (fps >= 20) return EnumUserData::fps_20_30;
    if (fps >= 0 && fps < 10) return EnumUserData::less_than10;
    return EnumUserData::fps_10_20;
  }
};
