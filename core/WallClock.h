#pragma once
// The date and time of day in UTC as the game reads it: the system clock, unless a source was
// set (tests move the day forward with it). One per World, as a service:
//   world.addService<core::WallClock>().set([&] { return fakeNow; });
//   core::WallClock::now(world);
#include "core/DateText.h"

#include <functional>

namespace engine {
class World;
}

namespace core {

class WallClock {
 public:
  using Source = std::function<DateTime()>;

  // The World's clock when it has one, else the system clock.
  [[nodiscard]] static DateTime now(const engine::World& world);
  [[nodiscard]] static DateTime systemNow();

  // An empty source goes back to the system clock.
  void set(Source source) { source_ = std::move(source); }
  [[nodiscard]] DateTime read() const { return source_ ? source_() : systemNow(); }

 private:
  Source source_;
};

}  // namespace core
