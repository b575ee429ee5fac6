/*
 * Checks that the limiter gives the same samples and the same gain however its stereo input is cut
 * into blocks. One test compares a whole block with the same input fed frame by frame through a
 * second limiter, and also with the knee applied at the gain reported after each frame. Another
 * compares blocks of mixed sizes with a separate plain loop, bit for bit. Since the follower
 * carries its level from call to call, the limiters compared start fresh and see the same frames
 * in the same order.
 */
#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// `frames` stereo frames of a sine at `amplitude` (the right side in opposite phase).
std::vector<float> sine(std::size_t frames, float amplitude) {
  std::vector<float> out;
  for (std::size_t i = 0; i < frames; ++i) {
    // 0.05 radians per frame makes a period of about 126 frames, so 300 frames hold more than two
    // full swings.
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

// Non-finite samples count as silence. Otherwise an infinity would enter the follower's level,
// turn it into NaN on the next update and never leave it.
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
      // Read after process(), because the follower moves first and its new gain already applies to
      // this same frame.
      const float gain = byFrame.gain();
      gainDipped = gainDipped || gain < 1.0f;
      ASSERT_EQ(frame[0], SoftLimiter::shape(finiteOrSilence(c.input[i]) * gain)) << "frame " << i / 2;
      ASSERT_EQ(frame[1], SoftLimiter::shape(finiteOrSilence(c.input[i + 1]) * gain)) << "frame " << i / 2;
      ASSERT_EQ(limited[i], frame[0]) << "frame " << i / 2;
      ASSERT_EQ(limited[i + 1], frame[1]) << "frame " << i / 2;
    }
    EXPECT_EQ(block.gain(), byFrame.gain());
    // Only the burst holds the level up long enough to pass the ceiling. A spike of one frame
    // moves the follower by about 1% of the difference, so the knee alone has to handle it. The
    // string_view makes this compare text, not pointers.
    EXPECT_EQ(gainDipped, c.name == std::string_view("quiet after a burst"));
  }
}

// The limiter as one frame-by-frame loop: the passes of the block version must give its samples
// and its follower to the bit.
class FrameByFrameLimiter {
 public:
  // Each coefficient is the share of the remaining distance covered per frame. At 44100 Hz, 2 ms
  // is 88.2 frames and gives about 0.0113, while 150 ms is 6615 frames and gives about 0.00015, so
  // the level rises fast and falls slowly.
  FrameByFrameLimiter()
      : attack_(1.0f - std::exp(-1.0f / (0.002f * static_cast<float>(kRate)))),
        release_(1.0f - std::exp(-1.0f / (0.15f * static_cast<float>(kRate)))) {}

  void process(std::span<float> stereo) {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
      const float left = finiteOrSilence(stereo[i]);
      const float right = finiteOrSilence(stereo[i + 1]);
      // Both sides share one level and one gain, so limiting does not shift the stereo balance.
      const float peak = std::max(std::fabs(left), std::fabs(right));
      envelope_ += (peak - envelope_) * (peak > envelope_ ? attack_ : release_);
      // Both conditions are needed: a low envelope can still meet a sudden peak over the knee,
      // which then goes through shape() at gain 1. The cleaned values are written back, so a NaN
      // in a quiet frame comes out as 0.
      if (envelope_ <= SoftLimiter::kCeiling && peak <= SoftLimiter::kKnee) {
        stereo[i] = left;
        stereo[i + 1] = right;
        continue;
      }
      const float g = envelope_ > SoftLimiter::kCeiling ? SoftLimiter::kCeiling / envelope_ : 1.0f;
      stereo[i] = SoftLimiter::shape(left * g);
      stereo[i + 1] = SoftLimiter::shape(right * g);
    }
  }

  // Uses the formula of process(), so after a call it is the gain of the last frame. An envelope
  // at twice the ceiling gives 0.5.
  float gain() const { return envelope_ > SoftLimiter::kCeiling ? SoftLimiter::kCeiling / envelope_ : 1.0f; }

 private:
  float attack_;
  float release_;
  float envelope_ = 0.0f;
};

// Stricter than ==, which treats 0.0 and -0.0 as equal, and it also accepts two NaNs with
// identical bits.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SoftLimiter, BlocksOfAnySizeMatchTheFrameByFrameLoopToTheBit) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The fixed seed repeats the same input on each run, and sharing the generator gives each case
  // its own samples.
  std::mt19937 random(17);
  struct Case {
    const char* name;
    float amplitude;
    float nonFiniteShare;
  };
  const Case cases[] = {
      {"quiet", 0.5f, 0.0f},
      {"around the knee", 0.95f, 0.0f},
      {"loud", 3.0f, 0.0f},
      {"non-finite", 1.2f, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<float> sample(-c.amplitude, c.amplitude);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::vector<float> input(2 * 20000);
    for (float& value : input) {
      value = sample(random);
      if (chance(random) < c.nonFiniteShare) value = chance(random) < 0.5f ? kNan : -kInf;
    }
    // Bursts and silences, so the follower rises, holds and falls back across block edges.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] *= (i / 3000) % 3 == 1 ? 0.05f : 1.0f;
    // Placed after the bursts are scaled so that even the cases without random non-finite values
    // get one infinity, on the right side of frame 50, and one negative zero, on the left of frame
    // 7000.
    input[101] = kInf;
    input[2 * 7000] = -0.0f;

    std::vector<float> expected = input;
    FrameByFrameLimiter reference;
    reference.process(expected);
    std::vector<float> limited = input;
    SoftLimiter limiter(kRate);
    const std::size_t blockSizes[] = {1, 735, 2, 64, 4096, 333, 1};
    std::size_t frame = 0;
    for (std::size_t b = 0; frame < input.size() / 2; ++b) {
      // The sizes repeat until the input is used up, and the last block is cut to what remains:
      // 3502 frames instead of 4096.
      const std::size_t frames = std::min(blockSizes[b % std::size(blockSizes)], input.size() / 2 - frame);
      limiter.process(std::span(limited).subspan(2 * frame, 2 * frames));
      frame += frames;
    }
    for (std::size_t i = 0; i < input.size(); ++i)
      ASSERT_TRUE(sameBits(limited[i], expected[i])) << "sample " << i << ": " << limited[i] << " vs " << expected[i];
    EXPECT_TRUE(sameBits(limiter.gain(), reference.gain()));
  }
}

TEST(SoftLimiter, AnOddTrailingSampleIsLeftAsItIs) {
  // One full frame and a lone left sample. Infinity is used for the extra one because processing
  // it would turn it into 0, so its survival shows that it was not touched.
  std::vector<float> samples{0.5f, 0.25f, std::numeric_limits<float>::infinity()};
  SoftLimiter limiter(kRate);
  limiter.process(samples);
  EXPECT_EQ(samples[0], 0.5f);
  EXPECT_EQ(samples[1], 0.25f);
  EXPECT_TRUE(std::isinf(samples[2]));
}

}  // namespace
}  // namespace engine
