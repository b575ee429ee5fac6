#pragma once
// Everything the loading scene decides before the level generator walks a chart: the rule
// draw (LevelRules::InitLevel) plus what the song's audio and the player give.
#include "core/BlockRule.h"
#include "core/BlockStyle.h"
#include "core/NanduEnum.h"

#include <array>

// Heights of the laid-out objects above the road. long_y and high_y are the level's own
// choice: long notes lie on the road like light blocks, high stretches float above the car.
struct BlockHeights {
  float light_y = -0.47f;
  float heavy_y = 0.5f;
  float boom_y = 1.0f;
  float long_y = -0.47f;
  float high_y = 1.5f;
};

struct LevelSetup {
  BlockRule gameNandu;
  NanduEnum nownandu = NanduEnum::Easy;
  int lrCount = 0;  // moving-block conversions the walk may make
  bool hasLineMove = false;
  // {block look, bomb look}; the walk flips between the two pairs every look period.
  std::array<BlockStyle, 2> blockStyles1{BlockStyle::blue_Block, BlockStyle::blue_Block};
  std::array<BlockStyle, 2> blockStyles2{BlockStyle::blue_Block, BlockStyle::blue_Block};
  float absLine = 0.1f;

  bool isNewPlayer = false;
  float playerSpeed = 50;  // road units per second
  float posEndTime = 0;    // ms: notes later than this are not placed
  BlockHeights heights;
};
