// Colours to bytes: the same rounding as lround of the clamped value, halves away from zero,
// whatever comes in.
#include "engine/render/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

std::uint8_t lroundByte(float v) {
  if (!(v > 0.0f)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

TEST(Color, To32RoundsLikeLroundOfTheClampedValue) {
  std::vector<float> values = {-1.0f, -0.0f, 0.0f, 1.0f, 2.0f, std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  // Every byte's halfway point and the floats on either side of it.
  for (int byte = 0; byte < 256; ++byte) {
    const float half = (static_cast<float>(byte) + 0.5f) / 255.0f;
    values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f), byte / 255.0f});
  }
  for (int step = 0; step <= 100000; ++step) values.push_back(static_cast<float>(step) / 100000.0f);
  for (const float v : values) {
    const Color32 c = Color{v, v, v, v}.to32();
    ASSERT_EQ(c.r, lroundByte(v)) << "value " << v;
    ASSERT_EQ(c.a, c.r);
  }
}

}  // namespace
}  // namespace engine
