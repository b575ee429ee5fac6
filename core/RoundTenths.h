#pragma once
// Rounding to one decimal with ties to even, as the frame-rate figures are shown and judged.
#include <cmath>

namespace core {

[[nodiscard]] inline float RoundTenths(float value) {
  const double scaled = static_cast<double>(value) * 10.0;
  const double floor = std::floor(scaled);
  const double rest = scaled - floor;
  const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0);
  return static_cast<float>((up ? floor + 1 : floor) / 10.0);
}

}  // namespace core
