#pragma once
// A RandomSource that answers from two scripts, one for Value() and one for Range(). Running
// out of a script, or a scripted integer outside the asked range, fails the test.
#include "gameplay/RandomSource.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace gameplay_testing {

class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom(std::vector<float> values, std::vector<int> ints)
      : values_(values.begin(), values.end()), ints_(ints.begin(), ints.end()) {}

  float Value() override {
    if (values_.empty()) {
      ADD_FAILURE() << "Value() asked beyond the script";
      return 1.0f;
    }
    const float v = values_.front();
    values_.pop_front();
    return v;
  }

  int Range(int minInclusive, int maxExclusive) override {
    asked.emplace_back(minInclusive, maxExclusive);
    if (ints_.empty()) {
      ADD_FAILURE() << "Range(" << minInclusive << ", " << maxExclusive << ") asked beyond the script";
      return minInclusive;
    }
    const int v = ints_.front();
    ints_.pop_front();
    EXPECT_TRUE(v >= minInclusive && v < maxExclusive)
        << "scripted " << v << " outside Range(" << minInclusive << ", " << maxExclusive << ")";
    return v;
  }

  [[nodiscard]] size_t valuesLeft() const { return values_.size(); }
  [[nodiscard]] size_t intsLeft() const { return ints_.size(); }

  std::vector<std::pair<int, int>> asked;  // every Range() call's bounds

 private:
  std::deque<float> values_;
  std::deque<int> ints_;
};

// Always the same value, and the bottom of every range.
class ConstantRandom final : public RandomSource {
 public:
  explicit ConstantRandom(float value) : value_(value) {}
  float Value() override { return value_; }
  int Range(int minInclusive, int) override { return minInclusive; }

 private:
  float value_;
};

}  // namespace gameplay_testing
