#pragma once
// Vibration pulses. The platform decides what a pulse does (the host's vibrator on a phone);
// without a sink, pulses are only recorded, which is what tests read.
#include <functional>
#include <vector>

namespace engine {

class Haptics {
 public:
  static constexpr int kDefaultMilliseconds = 400;
  static constexpr int kDefaultAmplitude = 255;

  struct Pulse {
    int milliseconds = 0;
    int amplitude = 0;  // 1..255
    friend bool operator==(const Pulse&, const Pulse&) = default;
  };
  using Sink = std::function<void(const Pulse&)>;

  void setSink(Sink sink, bool supported) {
    sink_ = std::move(sink);
    supported_ = supported;
  }
  bool supported() const { return supported_; }

  // Lengths below 1 ms and amplitudes outside 1..255 are clamped.
  void vibrate(int milliseconds, int amplitude);
  void vibrate() { vibrate(kDefaultMilliseconds, kDefaultAmplitude); }

  const std::vector<Pulse>& pulses() const { return pulses_; }
  void clearRecord() { pulses_.clear(); }

 private:
  Sink sink_;
  bool supported_ = false;
  std::vector<Pulse> pulses_;
};

}  // namespace engine
