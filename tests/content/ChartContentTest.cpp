// Every generated chart must survive the game's chart rules unchanged.
#include "ContentFixture.h"

#include <charconv>
#include <map>

namespace content_test {
namespace {

// Holds each generated chart listed in the manifest to one set of rules, then measures timing,
// pairing and density on the parsed notes. checkChart both validates a chart and fills the note
// list that the tests go on to read. That list is complete only when checkChart returns an empty
// string, so each test asserts this before using the notes. Note times and song durations are in
// milliseconds.
struct Note {
  double time = 0.0;
  std::string key;
};

// Serves two checks: a key outside this set is refused, and every chart must use the whole set, so
// a key added here fails the charts that lack it.
const std::set<std::string> kChartKeys = {"light",          "heavy",        "startLong", "endLong",
                                          "startLightLong", "endLightLong", "startHigh", "endHigh",
                                          "Jump",           "DragMashion",  "Swing"};

// Time as the game reads it: a JSON number or its decimal text.
bool readTime(const nlohmann::json& v, double& out) {
  if (v.is_number()) {
    out = v.get<double>();
    return true;
  }
  if (!v.is_string()) return false;
  const std::string text = v.get<std::string>();
  // from_chars stops at the first character it can't use, so the end pointer is compared too:
  // "1200" passes, while "1200ms" is refused. Empty text fails through ec.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Parses a chart and reports the first rule it breaks (empty when it keeps them all).
std::string checkChart(const nlohmann::json& chart, std::vector<Note>& notes) {
  if (!chart.is_array() || chart.empty()) return "not a non-empty array";
  for (const auto& item : chart) {
    Note n;
    if (!item.is_object() || !item.contains("time") || !readTime(item["time"], n.time))
      return "note without a numeric time: " + item.dump();
    if (!item.contains("pressKey") || !item["pressKey"].is_string()) return "note without a key: " + item.dump();
    n.key = item["pressKey"].get<std::string>();
    if (!kChartKeys.count(n.key)) return "unknown key " + n.key;
    // Equal times pass, because a Swing shares its time with a light; only a step backwards is
    // refused.
    if (!notes.empty() && n.time < notes.back().time) return "not sorted at " + item.dump();
    notes.push_back(n);
  }
  // The parser drops every note between a long start and its end, so the end must come next.
  const std::map<std::string, std::string> longPairs = {{"startLong", "endLong"}, {"startLightLong", "endLightLong"}};
  std::string openHigh;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const auto& key = notes[i].key;
    if (longPairs.count(key)) {
      if (i + 1 >= notes.size() || notes[i + 1].key != longPairs.at(key))
        return key + " at " + std::to_string(notes[i].time) + " is not followed by its end";
      // With a start at 1000, an end at 1160 is the earliest accepted.
      if (notes[i + 1].time - notes[i].time < 160.0) return "long note shorter than one block chain step";
    }
    // Any long start will do here: a mismatched pair such as startLong then endLightLong has
    // already returned when the loop stood on the start.
    if ((key == "endLong" || key == "endLightLong") && (i == 0 || !longPairs.count(notes[i - 1].key)))
      return key + " without its start";
    // A high stretch may hold other notes, so its state is carried across iterations, and one left
    // open is caught after the loop.
    if (key == "startHigh") {
      if (!openHigh.empty()) return "nested high stretch";
      openHigh = key;
    }
    if (key == "endHigh") {
      if (openHigh.empty()) return "endHigh without startHigh";
      openHigh.clear();
    }
  }
  if (!openHigh.empty()) return "startHigh without endHigh";
  return {};
}

struct ChartCase {
  std::string id;
  std::string level;
  std::filesystem::path file;
  double durationMs;
};

std::vector<ChartCase> allCharts() {
  std::vector<ChartCase> out;
  for (const auto& s : manifest()["songs"]) {
    out.push_back({s["id"], s["level"], kGenerated / s["server"]["chart"].get<std::string>(), s["durationMs"].get<double>()});
    // A song with a built-in copy gives two cases, so both of its chart files are checked.
    if (s.contains("builtIn")) {
      out.push_back({s["id"], s["level"], kGenerated / s["builtIn"]["chart"].get<std::string>(), s["durationMs"].get<double>()});
    }
  }
  return out;
}

TEST(ChartContent, EveryChartKeepsTheChartRulesAndEndsBeforeItsAudio) {
  const auto charts = allCharts();
  // Without this floor, an empty song list would pass with nothing checked.
  ASSERT_GE(charts.size(), 10u);
  for (const auto& c : charts) {
    SCOPED_TRACE(c.file.string());
    std::vector<Note> notes;
    const std::string problem = checkChart(readJson(c.file), notes);
    ASSERT_EQ(problem, "");
    EXPECT_GE(notes.front().time, 500.0) << "the first note comes before the player can react";
    EXPECT_LT(notes.back().time, c.durationMs - 500.0);
    std::set<std::string> used;
    for (const auto& n : notes) used.insert(n.key);
    EXPECT_EQ(used, kChartKeys) << "every chart shows every key the run knows";
  }
}

TEST(ChartContent, SwingSharesItsMomentWithABlock) {
  for (const auto& c : allCharts()) {
    std::vector<Note> notes;
    ASSERT_EQ(checkChart(readJson(c.file), notes), "");
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (notes[i].key != "Swing") continue;
      // Sorting puts equal times side by side, but only direct neighbours count: light, heavy,
      // Swing at one time fails unless another light follows.
      const bool paired = (i > 0 && notes[i - 1].time == notes[i].time && notes[i - 1].key == "light") ||
                          (i + 1 < notes.size() && notes[i + 1].time == notes[i].time && notes[i + 1].key == "light");
      EXPECT_TRUE(paired) << c.id << " swing at " << notes[i].time;
    }
  }
}

TEST(ChartContent, HarderLevelsAreDenser) {
  std::map<std::string, std::vector<double>> rate;
  for (const auto& c : allCharts()) {
    std::vector<Note> notes;
    ASSERT_EQ(checkChart(readJson(c.file), notes), "");
    // Notes per second: 300 notes in 120000 ms give 2.5.
    rate[c.level].push_back(notes.size() / (c.durationMs / 1000.0));
  }
  // operator[] would create an empty list for a missing level, and maxOf and minOf must not
  // dereference the end of one.
  ASSERT_TRUE(rate.count("") && rate.count("hard") && rate.count("superhard"));
  auto maxOf = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
  auto minOf = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  // Comparing the densest chart of one level with the sparsest of the next keeps their ranges from
  // overlapping at all.
  EXPECT_LT(maxOf(rate[""]), minOf(rate["hard"]));
  EXPECT_LT(maxOf(rate["hard"]), minOf(rate["superhard"]));
}

TEST(ChartContent, StarterSongRunsPastTheFirstThirtySeconds) {
  // Token 1 of the US default order is the new player's song, whose first run lasts 30 s.
  const auto& aakey = rows("AAKey");
  ASSERT_FALSE(aakey.empty());
  const std::string order = aakey[0]["DefOrder"];
  const auto first = order.find(',');
  // For "US_default,US001,US002" the comma is at 10, and the five characters from 11 give "US001".
  const std::string starter = order.substr(first + 1, 5);
  const nlohmann::json* song = nullptr;
  for (const auto& s : manifest()["songs"]) {
    if (s["id"] == starter) song = &s;
  }
  ASSERT_NE(song, nullptr) << starter;
  EXPECT_FALSE((*song)["remote"].get<bool>()) << "a new player must not need the network";
  EXPECT_GE((*song)["durationMs"].get<double>(), 32000.0);
  std::vector<Note> notes;
  ASSERT_EQ(checkChart(readJson(kGenerated / (*song)["builtIn"]["chart"].get<std::string>()), notes), "");
  // A note at exactly 30000 counts as early, so the two counts share no note.
  const auto late = std::count_if(notes.begin(), notes.end(), [](const Note& n) { return n.time > 30000.0; });
  EXPECT_GT(late, 0);
  const auto early = std::count_if(notes.begin(), notes.end(), [](const Note& n) { return n.time <= 30000.0; });
  EXPECT_GE(early, 20) << "the first 30 s must be a real level";
}

}  // namespace
}  // namespace content_test
