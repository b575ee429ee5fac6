#pragma once
// The build configuration: which distribution channel the build is for, its version, build
// kind and date, and per-channel settings of other builds. It is the built-in resource
// "QuenorTamrelTool_AppConfig" (a JSON object of these fields; enumerations by name or
// number), written when the build is made.
//
// The setting "sdk.channel" (a channel name) overrides the resource's channel, so one build
// can be run as another channel on the desktop and in tests.
#include "platform/AppChannel.h"
#include "platform/BuildType.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Quenor {

struct AppConfigAsset {
  static constexpr std::string_view kResourcePath = "QuenorTamrelTool_AppConfig";

  // The values of a newly made asset.
  AppChannel CHANNEL = AppChannel::Tov;
  std::string VERSION = "1.0.0";
  BuildType BUILD_TYPE = BuildType::Release;
  std::string BUILD_DATE_TIME = "230830";
  int BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
  int DOUYIN_QELSDK_CHANNEL_ID = -1;
  int KUAISHOU_QELSDK_CHANNEL_ID = -1;
  std::string KUAISHOU_APP_ID = "";
  bool KUAISHOU_GE_IS_ON = true;
  std::string KUAISHOU_GE_ACCESS_TOKEN = "";
  int KUAISHOU_GE_VERSION = 1;
  bool BYTE_DANCE_GE_IS_ON = true;
  std::string BYTE_DANCE_GE_ACCESS_TOKEN = "";
  std::string BYTE_DANCE_GE_AES_KEY = "";
  int BYTE_DANCE_GE_VERSION = 0;
  int HUAWEI_QELSDK_CHANNEL_ID = -1;
  std::string HUAWEI_QELSDK_VERSION_NAME = "";
  std::string HUAWEI_APP_ID = "";
  std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN = "";
  int HUAWEI_KUAIGAME_GE_VERSION = 1;
  bool HUAWEI_KUAIGAME_GE_IS_ON = false;
  int WX_QELSDK_CHANNEL_ID = -1;
  int VIVO_QELSDK_CHANNEL_ID = -1;
  int OPPO_QELSDK_CHANNEL_ID = -1;
  int BILIBILI_QELSDK_CHANNEL_ID = -1;
  std::string BILIBILI_GE_ACCESS_TOKEN = "";
  int BILIBILI_GE_VERSION = 1;
  bool BILIBILI_GE_IS_ON = false;
  std::string WX_GE_ACCESS_TOKEN = "";
  int WX_GE_VERSION = 1;
  bool WX_GE_IS_ON = false;

  // Loads the resource afresh (no copy is kept for later reads; see AppConfig), applies the
  // channel setting and remembers the result as the last loaded asset. nullptr (logged) when
  // the resource is missing or is not a JSON object.
  [[nodiscard]] static std::shared_ptr<const AppConfigAsset> Instance();
  // The asset Instance() loaded last, or nullptr.
  [[nodiscard]] static std::shared_ptr<const AppConfigAsset> Last();

  // The fields of `object` over the new-asset values; a field of the wrong kind is logged and
  // keeps its new-asset value, unknown fields are ignored.
  [[nodiscard]] static AppConfigAsset FromJson(const nlohmann::json& object);
};

}  // namespace Quenor
