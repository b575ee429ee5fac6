#pragma once
// Build-wide answers of the SDK layer.
namespace Quenor {

class CommonTool {
 public:
  CommonTool() = delete;

  // Whether the build targets overseas markets, by the build's channel: Google, IOSOverseas,
  // ZorGoogle and IOS_VWEP_Sea always; Tov and Android_Light when the facade's channel object
  // reports the overseas Huawei store (never before it has one); every other channel never.
  // Logs the answer through the SDK debug log.
  [[nodiscard]] static bool IsSeaApp();
};

}  // namespace Quenor
