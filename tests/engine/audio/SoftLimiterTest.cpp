#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// `frames` stereo frames of a sine at `amplitude` (the right side in opposite phase).
std::vector<float> sine(std::size_t frames, float amplitude) {
  std::vector<float> out;
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = amplitude * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    out.insert(out.end(), {value, -value});
  }
  return out;
}

std::vector<float> joined(std::vector<std::vector<float>> parts) {
  std::vector<float> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

float finiteOrSilence(float value) { return std::isfinite(value) ? value : 0.0f; }

// A block is limited as its frames one at a time are: each frame through the knee at the gain the
// follower has reached with it.
TEST(SoftLimiter, ABlockIsTheKneeAtTheFollowersGainFrameByFrame) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<float> input;
  };
  const Case cases[] = {
      {"quiet", sine(2000, 0.5f)},
      // The follower stays above the ceiling for a while after a burst: the quiet tail is turned down.
      {"quiet after a burst", joined({sine(300, 1.6f), sine(3000, 0.3f)})},
      // Short peaks over the knee that the follower is too slow to catch.
      {"spikes over the knee", joined({sine(500, 0.2f), {0.85f, -0.88f}, sine(500, 0.2f), {0.95f, 0.1f}})},
      {"non-finite", {0.3f, kNan, kInf, -0.2f, -kInf, 0.5f, 0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftLimiter block(kRate);
    SoftLimiter byFrame(kRate);
    std::vector<float> limited = c.input;
    block.process(limited);
    bool gainDipped = false;
    for (std::size_t i = 0; i + 1 < c.input.size(); i += 2) {
      std::vector<float> frame{c.input[i], c.input[i + 1]};
      byFrame.process(frame);
      const float gain = byFrame.gain();
      gainDipped = gainDipped || gain < 1.0f;
      ASSERT_EQ(frame[0], SoftLimiter::shape(finiteOrSilence(c.input[i]) * gain)) << "frame " << i / 2;
      ASSERT_EQ(frame[1], SoftLimiter::shape(finiteOrSilence(c.input[i + 1]) * gain)) << "frame " << i / 2;
      ASSERT_EQ(limited[i], frame[0]) << "frame " << i / 2;
      ASSERT_EQ(limited[i + 1], frame[1]) << "frame " << i / 2;
    }
    EXPECT_EQ(block.gain(), byFrame.gain());
    EXPECT_EQ(gainDipped, c.name == std::string_view("quiet after a burst"));
  }
}

}  // namespace
}  // namespace engine
