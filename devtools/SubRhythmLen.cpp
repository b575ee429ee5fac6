/*
 * Turns a chart text into a trimmed note file in one pass at creation: SubLen() parses the text,
 * trims the notes, serialises them and writes the result. The three static steps touch no members,
 * so they can be used on their own. Only SubLen() changes `rhythms` and `rs`, and a chart that
 * fails to parse leaves both as they were.
 */
#include "devtools/SubRhythmLen.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace {
constexpr std::string_view kLog = "devtools";
}

void SubRhythmLen::onCreate() { SubLen(); }

std::optional<std::vector<JsonLenSub>> SubRhythmLen::Parse(std::string_view chart, std::string& error) {
  // With exceptions turned off, broken text gives a discarded value, which is not an array either;
  // the check below tells the two cases apart for the message.
  const nlohmann::json document = nlohmann::json::parse(chart, nullptr, false);
  if (!document.is_array()) {
    error = document.is_discarded() ? "is not JSON" : "is not a JSON array";
    return std::nullopt;
  }
  std::vector<JsonLenSub> notes;
  notes.reserve(document.size());
  for (size_t i = 0; i < document.size(); ++i) {
    const nlohmann::json& note = document[i];
    const auto time = note.is_object() ? note.find("time") : note.end();
    // Only JSON integers pass: 1000 is accepted, 1000.0 is not. One bad note rejects the whole
    // chart.
    if (!note.is_object() || time == note.end() || !time->is_number_integer()) {
      error = "note " + std::to_string(i) + " has no whole-millisecond \"time\"";
      return std::nullopt;
    }
    const auto key = note.find("pressKey");
    if (key != note.end() && !key->is_string()) {
      error = "note " + std::to_string(i) + " has a \"pressKey\" that is not text";
      return std::nullopt;
    }
    // A missing "pressKey" becomes empty text, whereas one that is present but null was refused
    // above.
    notes.push_back({time->get<int>(), key != note.end() ? key->get<std::string>() : std::string()});
  }
  return notes;
}

std::vector<JsonLenSub> SubRhythmLen::Trim(const std::vector<JsonLenSub>& notes, int sublen) {
  std::vector<JsonLenSub> kept;
  for (const JsonLenSub& note : notes) {
    if (note.time <= kDropUntil) continue;
    // With the default `sublen`, a note at 9910 moves to 790. With 10000 it would come to -90 and
    // be dropped.
    const long long shifted = static_cast<long long>(note.time) - sublen;
    if (shifted < 0) continue;  // a long trim would move it before the song starts
    kept.push_back({static_cast<int>(shifted), note.pressKey});
  }
  return kept;
}

std::string SubRhythmLen::ToJson(const std::vector<JsonLenSub>& notes) {
  // The ordered type keeps "time" first, where the plain one would sort "pressKey" ahead of it.
  // Starting from an array makes an empty list come out as [].
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const JsonLenSub& note : notes) out.push_back({{"time", note.time}, {"pressKey", note.pressKey}});
  return out.dump();
}

bool SubRhythmLen::SubLen() {
  std::string error;
  std::optional<std::vector<JsonLenSub>> parsed = Parse(a.text, error);
  if (!parsed) {
    engine::log::error(kLog, "chart trim: the chart {}; nothing written", error);
    return false;
  }
  rhythms = std::move(*parsed);
  rs = Trim(rhythms, sublen);
  const std::filesystem::path file = world().dataDir() / kFileName;
  if (!engine::files::writeAtomic(file, ToJson(rs))) {
    engine::log::error(kLog, "chart trim: could not write {}", file.string());
    return false;
  }
  engine::log::info(kLog, "chart trim: {} of {} notes written to {}", rs.size(), rhythms.size(), file.string());
  return true;
}
