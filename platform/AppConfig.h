/*
 * Gives callers the build configuration as plain values through static calls, without exposing the
 * pointer that a load returns. Nothing is cached between calls, so a caller that reads a value
 * often should keep its own copy.
 */
#pragma once
// Static readers of the build configuration, one per field of AppConfigAsset. Each read loads
// the asset again; when it cannot be loaded the read answers the new-asset value (the load has
// logged why).
#include "platform/AppConfigAsset.h"

#include <string>

namespace Quenor {

class AppConfig {
 public:
  // Deleted because the class holds no data; it is used as AppConfig::VERSION() and the like.
  AppConfig() = delete;

  // The value after the sdk.channel setting has been applied, so it can differ from what the
  // resource says.
  [[nodiscard]] static AppChannel CHANNEL();
  [[nodiscard]] static std::string VERSION();
  [[nodiscard]] static BuildType BUILD_TYPE();
  [[nodiscard]] static std::string BUILD_DATE_TIME();
  // The channel id readers answer -1 when the resource gives no usable number.
  [[nodiscard]] static int BYTE_DANCE_ANDROID_CHANNEL_ID();
  [[nodiscard]] static int DOUYIN_QELSDK_CHANNEL_ID();
  [[nodiscard]] static int KUAISHOU_QELSDK_CHANNEL_ID();
  [[nodiscard]] static std::string KUAISHOU_APP_ID();
  // With no value in the resource this flag and BYTE_DANCE_GE_IS_ON are true, while the other
  // three GE flags are false.
  [[nodiscard]] static bool KUAISHOU_GE_IS_ON();
  [[nodiscard]] static std::string KUAISHOU_GE_ACCESS_TOKEN();
  [[nodiscard]] static int KUAISHOU_GE_VERSION();
  [[nodiscard]] static bool BYTE_DANCE_GE_IS_ON();
  [[nodiscard]] static std::string BYTE_DANCE_GE_ACCESS_TOKEN();
  [[nodiscard]] static std::string BYTE_DANCE_GE_AES_KEY();
  [[nodiscard]] static int BYTE_DANCE_GE_VERSION();
  [[nodiscard]] static int HUAWEI_QELSDK_CHANNEL_ID();
  [[nodiscard]] static std::string HUAWEI_QELSDK_VERSION_NAME();
  [[nodiscard]] static std::string HUAWEI_APP_ID();
  [[nodiscard]] static std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN();
  [[nodiscard]] static int HUAWEI_KUAIGAME_GE_VERSION();
  [[nodiscard]] static bool HUAWEI_KUAIGAME_GE_IS_ON();
  [[nodiscard]] static int WX_QELSDK_CHANNEL_ID();
  [[nodiscard]] static int VIVO_QELSDK_CHANNEL_ID();
  [[nodiscard]] static int OPPO_QELSDK_CHANNEL_ID();
  [[nodiscard]] static int BILIBILI_QELSDK_CHANNEL_ID();
  [[nodiscard]] static std::string BILIBILI_GE_ACCESS_TOKEN();
  [[nodiscard]] static int BILIBILI_GE_VERSION();
  [[nodiscard]] static bool BILIBILI_GE_IS_ON();
  [[nodiscard]] static std::string WX_GE_ACCESS_TOKEN();
  [[nodiscard]] static int WX_GE_VERSION();
  [[nodiscard]] static bool WX_GE_IS_ON();
};

}  // namespace Quenor
