#pragma once
// The difficulty of a song.
#include <cstdint>

enum class NanduEnum : std::int32_t {
  Easy = 0,
  Hard = 1,
  Superhard = 2,
  AbsLine = 3,
};
