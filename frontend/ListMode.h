#pragma once
// The song list's modes: all songs in play order, or one difficulty, or the favourites.
#include <cstdint>

enum class ListMode : std::int32_t { ALL = 0, Easy = 1, Hard = 2, Hell = 3, Love = 4 };
