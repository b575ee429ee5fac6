/*
 * Answers each build configuration value by taking a complete AppConfigAsset and handing back one
 * member of it. The accessors all go through the local read(), so the load, the channel override
 * and the fallback values are decided in one place and no state is held here. Two accessor calls
 * are two separate loads; code that needs several values from the same load should take
 * AppConfigAsset::Instance() once.
 */
#include "platform/AppConfig.h"

namespace Quenor {
namespace {

// Returns a whole asset by value, so an accessor need not handle a null pointer or keep the shared
// asset alive.
AppConfigAsset read() {
  const auto asset = AppConfigAsset::Instance();
  // Without an asset the member initializers stand in: CHANNEL is Tov and VERSION is "1.0.0". The
  // sdk.channel setting has no effect then, because Instance() returns before it reads that
  // setting.
  return asset ? *asset : AppConfigAsset{};
}

}  // namespace

AppChannel AppConfig::CHANNEL() { return read().CHANNEL; }
// read() gives a temporary, so the string is moved out of it into the result and does not refer
// back to the asset.
std::string AppConfig::VERSION() { return read().VERSION; }
BuildType AppConfig::BUILD_TYPE() { return read().BUILD_TYPE; }
std::string AppConfig::BUILD_DATE_TIME() { return read().BUILD_DATE_TIME; }
int AppConfig::BYTE_DANCE_ANDROID_CHANNEL_ID() { return read().BYTE_DANCE_ANDROID_CHANNEL_ID; }
int AppConfig::DOUYIN_QELSDK_CHANNEL_ID() { return read().DOUYIN_QELSDK_CHANNEL_ID; }
int AppConfig::KUAISHOU_QELSDK_CHANNEL_ID() { return read().KUAISHOU_QELSDK_CHANNEL_ID; }
std::string AppConfig::KUAISHOU_APP_ID() { return read().KUAISHOU_APP_ID; }
bool AppConfig::KUAISHOU_GE_IS_ON() { return read().KUAISHOU_GE_IS_ON; }
std::string AppConfig::KUAISHOU_GE_ACCESS_TOKEN() { return read().KUAISHOU_GE_ACCESS_TOKEN; }
int AppConfig::KUAISHOU_GE_VERSION() { return read().KUAISHOU_GE_VERSION; }
bool AppConfig::BYTE_DANCE_GE_IS_ON() { return read().BYTE_DANCE_GE_IS_ON; }
std::string AppConfig::BYTE_DANCE_GE_ACCESS_TOKEN() { return read().BYTE_DANCE_GE_ACCESS_TOKEN; }
std::string AppConfig::BYTE_DANCE_GE_AES_KEY() { return read().BYTE_DANCE_GE_AES_KEY; }
int AppConfig::BYTE_DANCE_GE_VERSION() { return read().BYTE_DANCE_GE_VERSION; }
int AppConfig::HUAWEI_QELSDK_CHANNEL_ID() { return read().HUAWEI_QELSDK_CHANNEL_ID; }
std::string AppConfig::HUAWEI_QELSDK_VERSION_NAME() { return read().HUAWEI_QELSDK_VERSION_NAME; }
std::string AppConfig::HUAWEI_APP_ID() { return read().HUAWEI_APP_ID; }
std::string AppConfig::HUAWEI_KUAIGAME_GE_ACCESS_TOKEN() { return read().HUAWEI_KUAIGAME_GE_ACCESS_TOKEN; }
int AppConfig::HUAWEI_KUAIGAME_GE_VERSION() { return read().HUAWEI_KUAIGAME_GE_VERSION; }
bool AppConfig::HUAWEI_KUAIGAME_GE_IS_ON() { return read().HUAWEI_KUAIGAME_GE_IS_ON; }
int AppConfig::WX_QELSDK_CHANNEL_ID() { return read().WX_QELSDK_CHANNEL_ID; }
int AppConfig::VIVO_QELSDK_CHANNEL_ID() { return read().VIVO_QELSDK_CHANNEL_ID; }
int AppConfig::OPPO_QELSDK_CHANNEL_ID() { return read().OPPO_QELSDK_CHANNEL_ID; }
int AppConfig::BILIBILI_QELSDK_CHANNEL_ID() { return read().BILIBILI_QELSDK_CHANNEL_ID; }
std::string AppConfig::BILIBILI_GE_ACCESS_TOKEN() { return read().BILIBILI_GE_ACCESS_TOKEN; }
int AppConfig::BILIBILI_GE_VERSION() { return read().BILIBILI_GE_VERSION; }
bool AppConfig::BILIBILI_GE_IS_ON() { return read().BILIBILI_GE_IS_ON; }
std::string AppConfig::WX_GE_ACCESS_TOKEN() { return read().WX_GE_ACCESS_TOKEN; }
int AppConfig::WX_GE_VERSION() { return read().WX_GE_VERSION; }
bool AppConfig::WX_GE_IS_ON() { return read().WX_GE_IS_ON; }

}  // namespace Quenor
