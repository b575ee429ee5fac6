#pragma once
// Colours: `Color` is linear float RGBA (what materials and tweens work in), `Color32` is
// 8-bit RGBA (what vertices and textures store).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  [[nodiscard]] Color32 to32() const {
    // Rounds like lround (half away from zero), written out: lround is a library call, and
    // every particle and UI vertex colour takes four. NaN gives 0, as lround's cast did.
    auto byte = [](float v) {
      const float scaled = (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f;
      const auto whole = static_cast<std::uint8_t>(scaled);
      return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    return {byte(r), byte(g), byte(b), byte(a)};
  }
  [[nodiscard]] static constexpr Color from32(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }

  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
