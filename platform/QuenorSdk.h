#pragma once
// The SDK facade: the game reaches ads, analytics, remote configuration, the review prompt and
// the SDK's services through these static operations. The first Instance() read (the boot's)
// makes the scene object "QuenorSdk", picks the channel for the build and starts it.
#include "platform/EventLevel.h"
#include "platform/KVItems.h"

#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace Quenor {

class QuenorSdk : public engine::Behaviour {
 public:
  // The facade, made and started on first read; nullptr only when no World is current.
  [[nodiscard]] static QuenorSdk* Instance();

  // --- analytics ---------------------------------------------------------------------------
  // One event with the single pair field -> value.
  static void Track(std::string_view eventName, std::string_view field, std::string_view value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, int value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, float value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, KVValue value, EventLevel level);
  static void Track(std::string_view eventName, const KVItems& items, EventLevel level);
  // Dropped (with a debug line) while UserPropertyIsEnable is off.
  static void TrackUserProperty(const KVItems& items);
};

}  // namespace Quenor
