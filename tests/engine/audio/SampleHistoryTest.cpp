#include "engine/audio/SampleHistory.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace engine {
namespace {

// A block push leaves the ring as pushing its values one at a time does, across the wrap and
// for blocks longer than the ring.
TEST(SampleHistory, ABlockPushIsThePushOfEachValue) {
  constexpr std::size_t kCapacity = 8;
  struct Case {
    const char* name;
    std::vector<std::size_t> blockSizes;
    std::size_t stride;
  };
  const Case cases[] = {
      {"within the ring", {3, 2}, 1}, {"across the wrap", {5, 6, 7}, 1},     {"longer than the ring", {3, 19, 8, 9}, 1},
      {"empty blocks", {0, 4, 0}, 1}, {"every second value", {6, 22, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleHistory blocks(kCapacity);
    SampleHistory singles(kCapacity);
    float next = 1.0f;
    for (const std::size_t size : c.blockSizes) {
      std::vector<float> values(size);
      std::iota(values.begin(), values.end(), next);
      next += static_cast<float>(size);
      blocks.push(values, c.stride);
      for (std::size_t i = 0; i < size; i += c.stride) singles.push(values[i]);
      std::vector<float> fromBlocks(kCapacity + 2), fromSingles(kCapacity + 2);
      blocks.latest(fromBlocks);
      singles.latest(fromSingles);
      ASSERT_EQ(fromBlocks, fromSingles) << "after a block of " << size;
    }
  }
}

}  // namespace
}  // namespace engine
