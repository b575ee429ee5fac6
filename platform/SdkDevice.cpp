/*
 * Answers device queries from the current World's settings and services, with fixed fallbacks when
 * there is no World. The World is looked up again on each call, and only the machine id is kept
 * between calls. The queries build on one another: the safe area comes from the screen size, and
 * the platform decides whether the host is asked for packaged assets.
 */
#include "platform/SdkDevice.h"

#include "core/GameContext.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/host/HostService.h"
#include "engine/io/Files.h"
#include "engine/net/Reachability.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>

namespace Quenor::SdkDevice {
namespace {

// Null without a World, so callers test it first. The pointer is borrowed from the World and is
// used only within the call.
const engine::Settings* settings() {
  const engine::World* world = core::GameContext::world();
  return world ? &world->settings() : nullptr;
}

// The machine id when it is the 32 hex digits it should be.
std::string machineId() {
  const auto text = engine::files::readText("/etc/machine-id");
  if (!text) return {};
  // Trailing whitespace goes before the length check: 32 digits and a newline make 33 characters,
  // which would be rejected.
  std::string id = *text;
  while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
  const bool hex = id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  return hex ? id : std::string();
}

}  // namespace

Platform CurrentPlatform() {
  const engine::Settings* s = settings();
  const std::string name = s ? s->getString("sdk.platform", "desktop") : "desktop";
  // The match is exact and case-sensitive, so "Android" would give Desktop.
  if (name == "android") return Platform::Android;
  if (name == "ios") return Platform::IPhone;
  return Platform::Desktop;
}

std::string UniqueIdentifier() {
  const engine::Settings* s = settings();
  if (s && s->has("device.uniqueId")) {
    std::string id = s->getString("device.uniqueId", "");
    // A setting that is present but empty counts as unset and falls through to the machine id.
    if (!id.empty()) return id;
  }
  // Read once, by the first call that gets this far. A failed read is kept too, as an empty
  // string, so later calls here do not retry the file.
  static const std::string fromMachine = machineId();
  return fromMachine.empty() ? "unknown-device" : fromMachine;
}

glm::vec2 ScreenSize() {
  engine::World* world = core::GameContext::world();
  if (engine::RenderSystem* render = world ? world->service<engine::RenderSystem>() : nullptr) {
    return glm::vec2(render->renderer().screenSize());
  }
  return {540.0f, 960.0f};
}

SdkRect SafeArea() {
  const glm::vec2 size = ScreenSize();
  return SdkRect{0.0f, 0.0f, size.x, size.y};
}

bool InternetReachable() {
  const engine::Settings* s = settings();
  const std::string name = s ? s->getString("network.reachability", "auto") : "auto";
  const auto mode = engine::parseReachabilityMode(name);
  // A name that parses to no mode is treated as Auto.
  return engine::Reachability(mode.value_or(engine::ReachabilityMode::Auto)).internetReachable();
}

engine::HostBridge* Host() {
  const engine::World* world = core::GameContext::world();
  return world ? engine::HostService::of(*world) : nullptr;
}

std::vector<std::string> PackagedAssets(std::string_view dir) {
  // The platform comes from settings, so a desktop run set to "android" does go on to ask its
  // host.
  if (CurrentPlatform() != Platform::Android) return {};
  engine::HostBridge* host = Host();
  return host ? host->listPackagedAssets(dir) : std::vector<std::string>{};
}

}  // namespace Quenor::SdkDevice
