#pragma once
// Messages from the host to a named scene object, delivered on the main thread between frames.
//
// postHostMessage (thread-safe) queues the message on the World's main-thread queue; when the
// queue is drained the receiver is looked up by name among active objects, and every component
// of it that implements HostMessageReceiver gets onHostMessage(method, text), in component
// order. A message for an object that is not there is logged and dropped.
#include <string>
#include <string_view>

namespace engine {

class World;

// The object the channel code creates to hear the host.
inline constexpr std::string_view kHostCallbackObject = "(ondsdk_callback)";

class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  virtual void onHostMessage(std::string_view method, std::string_view text) = 0;
};

void postHostMessage(World& world, std::string objectName, std::string method, std::string text);

// Delivers at once (main thread); false when no active object of that name has a receiver.
bool deliverHostMessage(World& world, std::string_view objectName, std::string_view method, std::string_view text);

}  // namespace engine
