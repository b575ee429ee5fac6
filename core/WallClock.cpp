/*
 * Looks up the World's clock on each read and never adds one.
 */
#include "core/WallClock.h"

#include "engine/scene/World.h"

namespace core {

// The cast is needed because the system clock's own tick varies by platform.
DateTime WallClock::systemNow() { return std::chrono::time_point_cast<DateTicks>(std::chrono::system_clock::now()); }

DateTime WallClock::now(const engine::World& world) {
  const WallClock* clock = world.service<WallClock>();
  return clock ? clock->read() : systemNow();
}

}  // namespace core
