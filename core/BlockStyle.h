#pragma once
// The looks of blocks and bombs. Here in the core because ConfigCenter holds the per-difficulty
// look table; the level generator and the spawner read it.
#include <cstdint>

enum class BlockStyle : std::int32_t {
  blue_Block = 0,
  yellow_Block = 1,
  purple_Block = 2,
  normal_boom = 3,
  bucket_boom = 4,
  bone_boom = 5,
};
