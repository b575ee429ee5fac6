#include "engine/haptics/Haptics.h"

#include <algorithm>

namespace engine {

void Haptics::vibrate(int milliseconds, int amplitude) {
  const Pulse pulse{std::max(1, milliseconds), std::clamp(amplitude, 1, 255)};
  pulses_.push_back(pulse);
  if (pulses_.size() > 256) pulses_.erase(pulses_.begin());  // a record, not a log
  if (sink_) sink_(pulse);
}

}  // namespace engine
