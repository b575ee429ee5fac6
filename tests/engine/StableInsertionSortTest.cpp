// The frame's buffer-free sort must order exactly as std::stable_sort does, ties included.
#include "engine/core/StableInsertionSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(StableInsertionSort, OrdersLikeStableSortTiesIncluded) {
  std::mt19937 random(11);
  for (const int size : {0, 1, 2, 3, 8, 40}) {
    for (int round = 0; round < 20; ++round) {
      // Keys from a small range, so most lists have ties; the second field tells them apart.
      std::vector<std::pair<int, int>> values;
      for (int i = 0; i < size; ++i) values.emplace_back(static_cast<int>(random() % 4), i);
      const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
      std::vector<std::pair<int, int>> expected = values;
      std::stable_sort(expected.begin(), expected.end(), byKey);
      stableInsertionSort(values.begin(), values.end(), byKey);
      ASSERT_EQ(values, expected) << "size " << size;
    }
  }
}

}  // namespace
}  // namespace engine
