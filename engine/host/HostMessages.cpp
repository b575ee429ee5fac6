#include "engine/host/HostMessages.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

void postHostMessage(World& world, std::string objectName, std::string method, std::string text) {
  world.mainThread().post([&world, objectName = std::move(objectName), method = std::move(method),
                           text = std::move(text)] { deliverHostMessage(world, objectName, method, text); });
}

bool deliverHostMessage(World& world, std::string_view objectName, std::string_view method, std::string_view text) {
  SceneObject* target = world.findObject(objectName);
  // Collect first: a receiver may add or destroy components while it handles the message.
  std::vector<Ref<Component>> receivers;
  if (target) {
    for (size_t i = 0; i < target->componentCount(); ++i) {
      Component* component = target->component(i);
      if (component && !component->isDestroying() && dynamic_cast<HostMessageReceiver*>(component)) {
        receivers.emplace_back(component);
      }
    }
  }
  if (receivers.empty()) {
    log::warn("host", "message {} for \"{}\" dropped: no such object with a receiver", method, objectName);
    return false;
  }
  // The body stays out of the log at every level: a sign-in answer carries the player's token.
  log::debug("host", "message {} ({} bytes) to {}", method, text.size(), objectName);
  for (const auto& ref : receivers) {
    Component* component = ref.get();
    if (!component || component->isDestroying()) continue;
    dynamic_cast<HostMessageReceiver*>(component)->onHostMessage(method, text);
  }
  return true;
}

}  // namespace engine
