#pragma once
// The fixed tuning the rule draw and the level generator read, copied out of ConfigCenter so
// both work over plain values (and tests need no manager).
#include "core/BlockRule.h"
#include "core/BlockStyle.h"

#include <array>

class ConfigCenter;

struct LevelTuning {
  BlockRule easyRule, hardRule, superHardRule;
  BlockRule Rule0, Rule1, Rule2, Rule3, Rule4;
  // The shortest gap (s) that can change lanes at all: ConfigCenter.AbsLine[AbsLine].
  float absLine = 0.1f;
  // Rows Easy, Hard, Superhard.
  std::array<std::array<int, 2>, 3> MoveBlockNumConfigs{};
  std::array<bool, 3> HasLineMoveBlock{};
  std::array<std::array<BlockStyle, 4>, 3> BlockStyles{};

  [[nodiscard]] static LevelTuning From(const ConfigCenter& config);
};
