#pragma once
// Calls into the host's ad bridge by method name (engine/host/HostBridge.h, target AdBridge).
// A failing call is written to the error log and treated as done: flags answer false.
#include "engine/host/HostBridge.h"

#include <initializer_list>
#include <string_view>

namespace Quenor {

class ZorAdBridge {
 public:
  static constexpr std::string_view kHostClass = "com.ondrel.sdk.tamrel.helper.AdBridge";

  // The bridge of the World's host (its getInstance()), if there is one.
  ZorAdBridge();
  explicit ZorAdBridge(engine::HostBridge* host) : _bridge(host) {}

  void Call(std::string_view method, std::initializer_list<engine::HostArg> param = {});
  [[nodiscard]] bool CallReturnBool(std::string_view method, std::initializer_list<engine::HostArg> param = {});

 private:
  engine::HostBridge* _bridge = nullptr;
};

}  // namespace Quenor
