#pragma once
// The chart trim tool: run once when its object is made, it drops the notes of a chart's opening
// (at or before kDropUntil ms) and shifts the rest `sublen` ms earlier; a note that would land
// before 0 is dropped too. The result is written as one JSON array to DATA_DIR/SaveSubLenFile,
// replacing what an earlier run wrote, so the file is always one valid JSON document. A chart
// that is not a JSON array of notes {"time": int, "pressKey": text} is logged and nothing is
// written.
#include "engine/assets/Asset.h"
#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonLenSub {
  int time = 0;  // milliseconds
  std::string pressKey;
  friend bool operator==(const JsonLenSub&, const JsonLenSub&) = default;
};

class SubRhythmLen : public engine::Behaviour {
 public:
  static constexpr int kDropUntil = 9909;
  static constexpr std::string_view kFileName = "SaveSubLenFile";

  int sublen = 9120;
  engine::TextAsset a;
  std::vector<JsonLenSub> rhythms;
  std::vector<JsonLenSub> rs;

  // Parses the chart; nullopt (with `error` said) when it is not a note array.
  [[nodiscard]] static std::optional<std::vector<JsonLenSub>> Parse(std::string_view chart, std::string& error);
  [[nodiscard]] static std::vector<JsonLenSub> Trim(const std::vector<JsonLenSub>& notes, int sublen);
  // Unindented, each note's fields in the order "time", "pressKey".
  [[nodiscard]] static std::string ToJson(const std::vector<JsonLenSub>& notes);

  // Trims `a` and writes the file; false when the chart was bad or the file could not be written.
  bool SubLen();

 protected:
  void onCreate() override;
};
