#pragma once
// The rhythm chart parser. A chart is a JSON array of notes in time order:
//   [{"time": 1495, "pressKey": "light"}, {"time": "2891.5", "pressKey": "startLong"}, ...]
// "time" (ms) is a number or numeric text; other fields are ignored.
//
// Rules, over the array in order:
//   - a note whose "time" text equals the previous note's (for the first, "0") logs "has reve"
//     and is kept;
//   - after "startLong" every note up to the next "endLong" is dropped (the end is kept), and
//     likewise from "startLightLong" to "endLightLong"; dropped notes still count as the
//     previous note for the repeat check.
// A document that is not an array, or a note without a numeric "time" or a text "pressKey",
// is refused whole: one log line, and no notes (the chart counts as not arrived).
#include "core/MonoSingleton.h"
#include "gameplay/Rhythm.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonLoad : public MonoSingleton<JsonLoad> {
 public:
  // Pure; callable without the manager (JsonLoad::ParseENJsonToObj(text)).
  [[nodiscard]] static std::optional<std::vector<Rhythm>> ParseENJsonToObj(std::string_view jsonStr);

  std::string localPath;
  std::string readData;
  static inline const glm::vec3 defV{0.0f};
};
