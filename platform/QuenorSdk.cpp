/*
 * Starts the SDK and holds the channel object that the facade's operations use. Instance() makes
 * the scene object on demand, stores it in _instance and runs Init(), which keeps it across scene
 * loads, starts the local archive if the channel needs it, checks for the debug file and builds
 * the channel object. The build's channel selects a row of the binding table, which supplies the
 * class name, the cloud save flag and the version abbreviation. A failed class lookup or type
 * check ends in DemoSdk.
 */
#include "platform/QuenorSdk.h"

#include "platform/AppConfig.h"
#include "platform/DemoSdk.h"
#include "platform/LocalHostCloudArchiveServer.h"
#include "platform/SdkDevice.h"

#include "core/GameContext.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quenor {
namespace {

constexpr std::string_view kChannel = "sdk";
constexpr std::string_view kDebugFile = "/quenorsdk_debug.bin";

}  // namespace

// The table is a function-local static that is not changed after it is built, so the row pointers
// handed out by FindBinding stay valid. Two channels may name one class, as the two Douyin rows
// do, and then differ in their abbreviation.
const std::vector<std::pair<AppChannel, QuenorSdk::SDKBindingItem>>& QuenorSdk::SdkBindings() {
  static const std::vector<std::pair<AppChannel, SDKBindingItem>> bindings = {
      {AppChannel::WeChat_QelSDK, {"Quenor.WXQelSDK", true, "w3"}},
      {AppChannel::Vivo_QelSDK, {"Quenor.VivoQelSDK", true, "v3"}},
      {AppChannel::Oppo_QelSDK, {"Quenor.OppoQelSDK", true, "o3"}},
      {AppChannel::ZorGoogle, {"Quenor.ZorGoogleSdk", false, "g2"}},
      {AppChannel::Tov, {"Quenor.TovSdk", false, "a"}},
      {AppChannel::Android_Light, {"Quenor.LightSdk", false, "a2"}},
      {AppChannel::Douyin_QelSDK_Android, {"Quenor.DouyinQelSDK", true, "d2"}},
      {AppChannel::Douyin_QelSDK_IOS, {"Quenor.DouyinQelSDK", true, "di2"}},
      {AppChannel::IOS_VWEP_China, {"Quenor.IOSVWEPSdk", false, "ivc"}},
      {AppChannel::IOS_VWEP_Sea, {"Quenor.IOSVWEPSdk", false, "ivs"}},
      {AppChannel::Kuaishou_QelSDK_Android, {"Quenor.KuaishouQelSDK", true, "k"}},
      {AppChannel::Kuaishou_QelSDK, {"Quenor.KuaishouWebQelSDK", true, "k2"}},
      {AppChannel::Huawei_QelSDK, {"Quenor.HuaweiQelSDK", true, "h"}},
      {AppChannel::OpenHarmony_Light, {"Quenor.HarmonyLightSdk", false, "h2"}},
      {AppChannel::Bilibili_QelSDK, {"Quenor.BilibiliQelSDK", true, "b"}},
  };
  return bindings;
}

const QuenorSdk::SDKBindingItem* QuenorSdk::FindBinding(AppChannel channel) {
  for (const auto& [each, item] : SdkBindings()) {
    if (each == channel) return &item;
  }
  return nullptr;
}

void QuenorSdk::ResetClassState() {
  LOG_MODE = false;
  UserPropertyIsEnable = true;
  OnVideoRewardSuccessEvent.Clear();
  OnIOSPauseGameEvent.Clear();
  OnCloudArchiveSyncBeginEvent.Clear();
  OnCloudArchiveSyncEndEvent.Clear();
}

// --- the facade ----------------------------------------------------------------------------

QuenorSdk* QuenorSdk::Instance() {
  if (QuenorSdk* live = _instance.get()) return live;
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error(kChannel, "[QuenorSdk] no current World: the SDK cannot start");
    return nullptr;
  }
  // While the World is shutting down the result is null with no log line, so a late call does not
  // create an object and start the SDK again.
  if (world->isQuitting()) return nullptr;
  // Stored before Init: start-up steps that read Instance() get this facade, not a second one.
  engine::SceneObject& holder = world->createObject("QuenorSdk");
  QuenorSdk& made = holder.addComponent<QuenorSdk>();
  _instance = made;
  made.Init();
  return &made;
}

bool QuenorSdk::HasInstance() { return _instance.get() != nullptr; }

void QuenorSdk::SetInstanceNull() { _instance.reset(); }

AppChannel QuenorSdk::Channel() { return AppConfig::CHANNEL(); }

// Goes through Instance(), so a first call may start the SDK. The result is still null while
// Init() has not yet stored the channel object.
BaseSdk* QuenorSdk::sdk() {
  QuenorSdk* self = Instance();
  return self ? self->_sdk.get() : nullptr;
}

void QuenorSdk::Log(std::string_view text) {
  if (LOG_MODE) engine::log::info(kChannel, "[QUENOR_TAMREL] {}", text);
}

std::string QuenorSdk::GetVersionCode() {
  const SDKBindingItem* row = FindBinding(Channel());
  std::string buildType(EnumName(AppConfig::BUILD_TYPE()));
  std::transform(buildType.begin(), buildType.end(), buildType.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string result = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" +
                             (row ? row->Abbreviation : std::string("unknown")) + "_" + buildType;
  Log("[SDK调用成功] GetVersionCode result：" + result);
  return result;
}

const SdkType* QuenorSdk::GetTypeByFullName(std::string_view fullName) { return SdkTypes::Find(fullName); }

const SdkType* QuenorSdk::GetType(std::string_view typeName) { return SdkTypes::Find(typeName); }

// --- start-up ------------------------------------------------------------------------------

void QuenorSdk::Init() {
  // The order matters: the local archive step and the LOG_MODE check come before the channel
  // object's OnCreate(), so that it runs with both settled.
  world().markPersistent(object());
  InitializeLocalHostCloudArchiveServer();
  engine::log::info(kChannel, "[QuenorSdk] Channel:{}", EnumName(Channel()));
  TryOpenDebugMode();
  BuildSdkInstance();
}

bool QuenorSdk::UseLocalHostCloudArchiveServer() {
  const SDKBindingItem* row = FindBinding(Channel());
  // A channel without a row counts as having no cloud save, in line with its fallback to DemoSdk.
  return !row || !row->IsSupportCloudArchive;
}

void QuenorSdk::InitializeLocalHostCloudArchiveServer() {
  if (!UseLocalHostCloudArchiveServer()) return;
  Log(fmt::format("[QuenorSdk] 渠道：{0} 不支持云存档功能改用本地云存档服务器", EnumName(Channel())));
  LocalHostCloudArchiveServer* server = LocalHostCloudArchiveServer::Instance();
  _localHostCloudArchiveServer = server;
  if (server) server->StartServer(30);
}

void QuenorSdk::TryOpenDebugMode() {
  if (SdkDevice::CurrentPlatform() != SdkDevice::Platform::Android) return;
  const std::filesystem::path& dataDir = world().dataDir();
  if (dataDir.empty()) return;
  std::error_code error;
  std::filesystem::path up = std::filesystem::absolute(dataDir, error).lexically_normal();
  // Otherwise the separator would use up the first of the four steps below: the parent_path of
  // "/a/b/" is "/a/b".
  if (!up.has_filename()) up = up.parent_path();  // a trailing separator
  // Four levels up from "/s/0/Android/data/pkg/files" is "/s/0". The parent_path of the root is
  // the root, so a short path stops there.
  for (int i = 0; i < 4; ++i) up = up.parent_path();
  // The overloads with an error code return false on failure, so an unreadable folder counts as no
  // debug file instead of throwing. The data directory itself is tried second.
  const bool found = std::filesystem::exists(up.string() + std::string(kDebugFile), error) ||
                     std::filesystem::exists(dataDir.string() + std::string(kDebugFile), error);
  if (!found) return;
  engine::log::info(kChannel, "发现quenorsdk_debug.bin or quenorsdk_debug.txt 开启动态调试模式");
  LOG_MODE = true;
}

void QuenorSdk::BuildSdkInstance() {
  const AppChannel channel = Channel();
  if (const SDKBindingItem* row = FindBinding(channel)) {
    if (const SdkType* type = GetTypeByFullName(row->ClassFullName)) {
      engine::log::info(kChannel, "[QUENOR_TAMREL_TOOL] 构建sdk实例 {}", type->fullName);
      std::unique_ptr<SdkObject> made = type->create();
      // Ownership moves only after the cast succeeds; otherwise made still owns the object and
      // destroys it at the end of the block.
      if (auto* channelObject = dynamic_cast<BaseSdk*>(made.get())) {
        made.release();
        _sdk.reset(channelObject);
      } else {
        engine::log::error(kChannel, "SDK Class {} 不是BaseSdk Channel:{} 采用默认实现：DemoSdk", row->ClassFullName,
                           EnumName(channel));
      }
    } else {
      engine::log::error(kChannel, "SDK Class {} 不存在 Channel:{} 采用默认实现：DemoSdk", row->ClassFullName,
                         EnumName(channel));
    }
  } else {
    engine::log::error(kChannel, "未绑定SDK Class Channel:{} 采用默认实现：DemoSdk", EnumName(channel));
  }
  // The failed branches above just log and leave _sdk empty, so they meet here. OnCreate() runs
  // after _sdk is set, so code in it that calls the facade reaches this object.
  if (!_sdk) _sdk = std::make_unique<DemoSdk>();
  _sdk->OnCreate();
}

LocalHostCloudArchiveServer* QuenorSdk::localArchive() {
  if (LocalHostCloudArchiveServer* live = _localHostCloudArchiveServer.get()) return live;
  return LocalHostCloudArchiveServer::Instance();
}

// callback is taken by value so that it stays in the routine's frame until the delay ends.
engine::Routine QuenorSdk::waitTo(double time, Action callback) {
  co_await engine::wait::seconds(time);
  if (callback) callback();
}

}  // namespace Quenor
