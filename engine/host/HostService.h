#pragma once
// The World's host bridge as a service. The application installs the simulated host; tests
// install a ScriptedHost:
//   auto& host = world.addService<engine::HostService>(std::make_unique<engine::ScriptedHost>(world));
// Game code reaches the bridge with HostService::of(world), which is nullptr when none is set.
#include "engine/host/HostBridge.h"
#include "engine/scene/World.h"

#include <memory>
#include <utility>

namespace engine {

class HostService {
 public:
  explicit HostService(std::unique_ptr<HostBridge> bridge) : bridge_(std::move(bridge)) {}

  [[nodiscard]] HostBridge* bridge() const { return bridge_.get(); }
  // The bridge as its concrete kind (ScriptedHost in tests), or nullptr.
  template <class T>
  [[nodiscard]] T* as() const {
    return dynamic_cast<T*>(bridge_.get());
  }

  [[nodiscard]] static HostBridge* of(const World& world) {
    const HostService* service = world.service<HostService>();
    return service ? service->bridge() : nullptr;
  }

 private:
  std::unique_ptr<HostBridge> bridge_;
};

}  // namespace engine
