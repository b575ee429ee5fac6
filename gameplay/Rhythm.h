#pragma once
// One note of a song's level: read from the chart (time, key), then laid out by the level
// generator (lane, look, road spot, road distance).
#include "core/BlockStyle.h"
#include "engine/spline/Spline.h"

#include <optional>
#include <string>

class Rhythm {
 public:
  Rhythm() = default;
  // A generated note (bombs): `len` stays 0.
  Rhythm(float time, std::string pressKey, int index, engine::SplineSample pos, BlockStyle style)
      : time(time), pressKey(std::move(pressKey)), index(index), style(style), pos(std::move(pos)) {}

  float time = 0;  // ms from the start of the audio
  std::string pressKey;
  int index = 0;  // lane 0..4
  BlockStyle style = BlockStyle::blue_Block;
  std::optional<engine::SplineSample> pos;  // empty until laid out (and for notes after the song's end)
  float len = 0;                            // distance along the road
};

// Time order, for sorting a level.
struct RhythmComparer {
  [[nodiscard]] bool operator()(const Rhythm& a, const Rhythm& b) const { return a.time < b.time; }
};
