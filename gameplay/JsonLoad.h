#pragma once
// The rhythm chart parser. A chart is a JSON array of notes, meant to be in time order:
//   [{"time": 1495, "pressKey": "light"}, {"time": "2891.5", "pressKey": "startLong"}, ...]
// "time" (ms) is a number or numeric text; other fields are ignored.
//
// Rules, over the array in order:
//   - a note whose "time" text equals the previous note's (for the first, "0") logs "has reve"
//     and is kept;
//   - after "startLong" every note up to the next "endLong" is dropped (the end is kept), and
//     likewise from "startLightLong" to "endLightLong"; dropped notes still count as the
//     previous note for the repeat check; a long note left open drops the rest, logged;
//   - a note with a negative time is dropped (one log line for all of them);
//   - the notes come out sorted by time (stable: equal times keep chart order); an unsorted
//     chart is logged once.
// A document that is not an array, a note without a numeric "time" or a text "pressKey", or a
// body larger than kMaxChartBytes (refused before parsing) is refused whole: one log line,
// and no notes (the chart counts as not arrived).
#include "core/MonoSingleton.h"
#include "gameplay/Rhythm.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonLoad : public MonoSingleton<JsonLoad> {
 public:
  // The built-in charts are about 11 KB; a server's chart larger than this is no chart.
  static constexpr size_t kMaxChartBytes = 4u << 20;

  // Pure; callable without the manager (JsonLoad::ParseENJsonToObj(text)).
  [[nodiscard]] static std::optional<std::vector<Rhythm>> ParseENJsonToObj(std::string_view jsonStr);

  std::string localPath;
  std::string readData;
  static inline const glm::vec3 defV{0.0f};
};
