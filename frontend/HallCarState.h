#pragma once
// What the hall's showroom shows: the car behind the song list or on the shop's disc.
#include <cstdint>

enum class HallCarState : std::int32_t { music = 0, shop = 1 };
