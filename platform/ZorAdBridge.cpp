/*
 * Forwards ad calls by name to the host and keeps std::exception failures from reaching the
 * caller. The host pointer is fetched once at construction and not owned, so the host must outlive
 * this object.
 */
#include "platform/ZorAdBridge.h"

#include "platform/SdkDevice.h"

#include "engine/core/Log.h"

namespace Quenor {

ZorAdBridge::ZorAdBridge() : _bridge(SdkDevice::Host()) {
  if (!_bridge) engine::log::error("sdk", "{}.getInstance(): no host; ad calls do nothing", kHostClass);
}

void ZorAdBridge::Call(std::string_view method, std::initializer_list<engine::HostArg> param) {
  // Without a host the call is dropped silently; the constructor has already logged that.
  if (!_bridge) return;
  try {
    _bridge->call(engine::HostTarget::AdBridge, method, param);
  } catch (const std::exception& error) {
    engine::log::error("sdk", "{}.{} failed: {}", kHostClass, method, error.what());
  }
}

// False can mean the host's own answer, no host, or a failed call; only the last is logged here.
bool ZorAdBridge::CallReturnBool(std::string_view method, std::initializer_list<engine::HostArg> param) {
  if (!_bridge) return false;
  try {
    return _bridge->callBool(engine::HostTarget::AdBridge, method, param);
  } catch (const std::exception& error) {
    engine::log::error("sdk", "{}.{} failed: {}", kHostClass, method, error.what());
    return false;
  }
}

}  // namespace Quenor
