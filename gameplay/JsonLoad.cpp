/*
 * Turns chart text into a time-ordered list of notes in one pass. Each element is checked first,
 * then filtered by its sign and by the long-note state, and only then copied into the result. Two
 * helpers share the work on the time: timeText gives the spelling compared for repeats, parseTime
 * the value that is stored. An empty optional means the chart was refused, while an empty array
 * gives an empty list.
 */
#include "gameplay/JsonLoad.h"

#include "engine/core/Log.h"
#include "gameplay/ChartKeys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kChannel = "chart";

// The note's "time" as the text the repeat check compares.
std::optional<std::string> timeText(const nlohmann::json& time) {
  if (time.is_string()) return time.get<std::string>();
  // A number becomes text again, so 1495 and "1495" count as a repeat while 1495 and "1495.0" do
  // not.
  if (time.is_number()) return time.dump();
  return std::nullopt;
}

// Decimal text in the invariant format: optional blanks around, optional sign, exponent.
std::optional<float> parseTime(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars accepts no leading plus, so one is removed here; "+-5" keeps its plus and is
  // refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text such as "12ms" ends the parse early, and from_chars also reads "inf" and "nan";
  // all of these are refused.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<Rhythm>> JsonLoad::ParseENJsonToObj(std::string_view jsonStr) {
  if (jsonStr.size() > kMaxChartBytes) {
    engine::log::warn(kChannel, "chart refused: {} bytes, more than {}", jsonStr.size(), kMaxChartBytes);
    return std::nullopt;
  }
  // With exceptions switched off, broken JSON comes back as a discarded value instead of throwing.
  const nlohmann::json doc = nlohmann::json::parse(jsonStr, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    engine::log::warn(kChannel, "chart refused: {}", doc.is_discarded() ? "not JSON" : "not an array of notes");
    return std::nullopt;
  }

  std::vector<Rhythm> notes;
  notes.reserve(doc.size());
  std::string previousTime = "0";
  std::string_view closing;  // the end key awaited inside a long note, empty outside
  size_t droppedInLong = 0;   // notes dropped since the long note opened
  size_t negative = 0;
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& item = doc[i];
    const auto timeField = item.is_object() ? item.find("time") : item.end();
    const auto keyField = item.is_object() ? item.find("pressKey") : item.end();
    std::optional<std::string> text;
    std::optional<float> time;
    if (timeField != item.end()) text = timeText(*timeField);
    if (text) time = parseTime(*text);
    if (!time || keyField == item.end() || !keyField->is_string()) {
      engine::log::warn(kChannel, "chart refused: note {} needs a numeric \"time\" and a text \"pressKey\"", i);
      return std::nullopt;
    }

    // A negative note leaves before the long-note logic, so it neither opens nor closes a long
    // note and is not remembered for the repeat check.
    if (*time < 0) {
      ++negative;
      continue;
    }
    if (*text == previousTime) engine::log::info(kChannel, "has reve");
    previousTime = std::move(*text);

    const std::string& key = keyField->get_ref<const std::string&>();
    if (!closing.empty()) {
      // Only the awaited key ends the long note: after "startLong", an "endLightLong" or a second
      // "startLong" is dropped too.
      if (key != closing) {
        ++droppedInLong;
        continue;
      }
      closing = {};
    } else if (key == ChartKey::startLong) {
      closing = ChartKey::endLong;
      droppedInLong = 0;
    } else if (key == ChartKey::startLightLong) {
      closing = ChartKey::endLightLong;
      droppedInLong = 0;
    }

    Rhythm note;
    note.time = *time;
    note.pressKey = key;
    notes.push_back(std::move(note));
  }
  if (negative > 0) engine::log::warn(kChannel, "chart: {} notes with a negative time dropped", negative);
  // A long note left open as the last kept note, with nothing dropped after it, is not logged.
  if (!closing.empty() && droppedInLong > 0) {
    engine::log::warn(kChannel, "chart: a long note never reaches \"{}\"; the {} notes after it are dropped", closing,
                      droppedInLong);
  }
  // The spawner walks the list in order and stops at the first note it cannot place.
  if (!std::is_sorted(notes.begin(), notes.end(), RhythmComparer{})) {
    engine::log::warn(kChannel, "chart: notes out of time order; sorted");
    std::stable_sort(notes.begin(), notes.end(), RhythmComparer{});
  }
  return notes;
}
