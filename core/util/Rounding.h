#pragma once
// Rounding half to even (banker's rounding), computed directly so it never depends on the
// thread's floating-point rounding mode.
#include <cmath>

namespace core {

[[nodiscard]] inline double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double rest = value - floor;
  const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0);
  return up ? floor + 1 : floor;
}

// One decimal, ties to even: how the frame-rate figures are shown and judged.
[[nodiscard]] inline float RoundTenths(float value) {
  return static_cast<float>(RoundHalfEven(static_cast<double>(value) * 10.0) / 10.0);
}

}  // namespace core
