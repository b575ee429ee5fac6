#pragma once
// What the SDK layer asks of the device: the platform it runs on, the device's identifier,
// the screen, internet reachability and the app's packaged assets. On the desktop the
// platform and identifier come from settings, so tests and runs can stand in for a phone:
//   "sdk.platform"          "android", "ios" or anything else for the desktop (default)
//   "device.uniqueId"       the identifier (default: the machine id, else "unknown-device")
//   "network.reachability"  "auto" (default), "reachable" or "unreachable"
// Each reads the current World (core/GameContext.h); without one, the defaults.
#include "platform/SdkRecords.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HostBridge;
}

namespace Quenor::SdkDevice {

enum class Platform { Desktop, Android, IPhone };

[[nodiscard]] Platform CurrentPlatform();
[[nodiscard]] std::string UniqueIdentifier();
// The screen in pixels (the render system's, else the 540x960 default window).
[[nodiscard]] glm::vec2 ScreenSize();
// The whole screen: no cut-outs on the desktop.
[[nodiscard]] SdkRect SafeArea();
[[nodiscard]] bool InternetReachable();
// The World's host bridge (engine/host/HostService.h), or nullptr.
[[nodiscard]] engine::HostBridge* Host();
// The app's packaged assets in `dir` as the host lists them; empty off Android or without a host.
[[nodiscard]] std::vector<std::string> PackagedAssets(std::string_view dir);

}  // namespace Quenor::SdkDevice
