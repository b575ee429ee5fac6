/*
 * Feeds chart texts to JsonLoad::ParseENJsonToObj and checks both the notes that come back and the
 * lines logged on the way. One table holds charts that parse, with the notes kept and the repeats
 * flagged; another holds charts refused as a whole. A log capture has to exist before the parse it
 * watches, and the result is tested for a value before it is read. Further tests cover the
 * warnings for mended charts, the size limit and the built-in chart files.
 */
#include "engine/core/Log.h"
#include "gameplay/JsonLoad.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The two fields a chart sets, with a defaulted comparison so that whole lists can be compared at
// once. Times are compared exactly, which suits the table's values.
struct Note {
  float time;
  std::string key;
  bool operator==(const Note&) const = default;
};

std::vector<Note> notesOf(const std::vector<Rhythm>& list) {
  std::vector<Note> out;
  for (const Rhythm& r : list) out.push_back({r.time, r.pressKey});
  return out;
}

// Counts by channel and exact message, so other chart lines, such as the warning about time order,
// do not disturb the number. Changing that message in the parser breaks this count.
int repeatLines(const engine::log::Capture& capture) {
  int count = 0;
  for (const auto& line : capture.lines()) count += line.channel == "chart" && line.message == "has reve";
  return count;
}

struct ParseCase {
  const char* name;
  const char* chart;
  std::vector<Note> expected;
  int repeats;  // "has reve" lines
};

class ChartParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ChartParse, KeepsDropsAndFlagsRepeats) {
  const ParseCase& c = GetParam();
  engine::log::Capture capture;
  const auto list = JsonLoad::ParseENJsonToObj(c.chart);
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(notesOf(*list), c.expected);
  EXPECT_EQ(repeatLines(capture), c.repeats);
  // The parser fills only the time and the key. The other fields must keep these starting values,
  // with no position yet.
  for (const Rhythm& r : *list) {
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.style, BlockStyle::blue_Block);
    EXPECT_FALSE(r.pos.has_value());
    EXPECT_EQ(r.len, 0.0f);
  }
}

// In Example the startLong at 4286 swallows the notes at 4500 and 4700, even a startLightLong,
// until the endLong at 5200; the two notes at 5681 make the one repeat. Repeats are judged between
// neighbours in chart order, before sorting: UnsortedComesOutSorted ends with two notes at 10 side
// by side and still expects none. The check starts from a previous time of 0, so a first note at 0
// is flagged. The case names become test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Charts, ChartParse,
    ::testing::Values(
        ParseCase{"Example",
                  R"([{"time": 1495, "pressKey": "light"}, {"time": "2891.5", "pressKey": "heavy", "extra": 1},
                      {"time": 4286, "pressKey": "startLong"}, {"time": 4500, "pressKey": "light"},
                      {"time": 4700, "pressKey": "startLightLong"}, {"time": 5200, "pressKey": "endLong"},
                      {"time": 5681, "pressKey": "Swing"}, {"time": 5681, "pressKey": "light"}])",
                  {{1495, "light"}, {2891.5f, "heavy"}, {4286, "startLong"}, {5200, "endLong"}, {5681, "Swing"},
                   {5681, "light"}},
                  1},
        ParseCase{"EmptyArray", "[]", {}, 0},
        ParseCase{"FirstNoteAtZeroIsARepeat", R"([{"time": 0, "pressKey": "light"}, {"time": 10, "pressKey": "light"}])",
                  {{0, "light"}, {10, "light"}}, 1},
        ParseCase{"ZeroAsTextToo", R"([{"time": "0", "pressKey": "heavy"}])", {{0, "heavy"}}, 1},
        ParseCase{"ThreeAtOneTime",
                  R"([{"time": 7, "pressKey": "light"}, {"time": 7, "pressKey": "Jump"}, {"time": 7, "pressKey": "Swing"}])",
                  {{7, "light"}, {7, "Jump"}, {7, "Swing"}}, 2},
        // A dropped note is still the previous one for the repeat check.
        ParseCase{"DroppedNotesCountForRepeats",
                  R"([{"time": 1, "pressKey": "startLong"}, {"time": 2, "pressKey": "light"},
                      {"time": 2, "pressKey": "endLong"}])",
                  {{1, "startLong"}, {2, "endLong"}}, 1},
        ParseCase{"EndWithoutStartIsAnOrdinaryNote",
                  R"([{"time": 1, "pressKey": "endLong"}, {"time": 2, "pressKey": "endLightLong"}])",
                  {{1, "endLong"}, {2, "endLightLong"}}, 0},
        ParseCase{"LightLongWaitsForItsOwnEnd",
                  R"([{"time": 1, "pressKey": "startLightLong"}, {"time": 2, "pressKey": "endLong"},
                      {"time": 3, "pressKey": "startLong"}, {"time": 4, "pressKey": "endLightLong"},
                      {"time": 5, "pressKey": "endLong"}])",
                  {{1, "startLightLong"}, {4, "endLightLong"}, {5, "endLong"}}, 0},
        ParseCase{"UnclosedLongDropsTheRest",
                  R"([{"time": 1, "pressKey": "startLong"}, {"time": 2, "pressKey": "light"},
                      {"time": 3, "pressKey": "heavy"}])",
                  {{1, "startLong"}}, 0},
        // Numeric text in the invariant format: blanks, sign, exponent.
        ParseCase{"NumericText",
                  R"([{"time": " 12.5 ", "pressKey": "light"}, {"time": "+20", "pressKey": "light"},
                      {"time": "3e1", "pressKey": "light"}, {"time": 40.25, "pressKey": "light"}])",
                  {{12.5f, "light"}, {20, "light"}, {30, "light"}, {40.25f, "light"}}, 0},
        // Stable: notes of one time keep their chart order.
        ParseCase{"UnsortedComesOutSorted",
                  R"([{"time": 30, "pressKey": "light"}, {"time": 10, "pressKey": "heavy"},
                      {"time": 20, "pressKey": "Jump"}, {"time": 10, "pressKey": "Swing"}, {"time": 0, "pressKey": "light"}])",
                  {{0, "light"}, {10, "heavy"}, {10, "Swing"}, {20, "Jump"}, {30, "light"}}, 0},
        ParseCase{"NegativeTimesAreDropped",
                  R"([{"time": -5, "pressKey": "light"}, {"time": 5, "pressKey": "heavy"},
                      {"time": "-0.5", "pressKey": "Jump"}, {"time": 6, "pressKey": "light"}])",
                  {{5, "heavy"}, {6, "light"}}, 0},
        // "1495" and 1495 read as the same text.
        ParseCase{"TextAndNumberRepeat",
                  R"([{"time": 1495, "pressKey": "light"}, {"time": "1495", "pressKey": "Swing"}])",
                  {{1495, "light"}, {1495, "Swing"}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind of mending is said once, however many notes it touches.
TEST(ChartParser, LogsOnceWhatItMends) {
  struct Case {
    const char* chart;
    const char* line;
  };
  // The first chart steps back in time twice, the second has two negative times and the third
  // loses two notes after an unclosed startLong. Each must still give a single warning, with the
  // count inside the text where there is one.
  for (const Case& c : {
           Case{R"([{"time": 3, "pressKey": "light"}, {"time": 1, "pressKey": "light"}, {"time": 2, "pressKey": "light"},
                   {"time": 0, "pressKey": "light"}])",
                "out of time order"},
           Case{R"([{"time": -1, "pressKey": "light"}, {"time": -2, "pressKey": "light"}, {"time": 1, "pressKey": "light"}])",
                "2 notes with a negative time"},
           Case{R"([{"time": 1, "pressKey": "startLong"}, {"time": 2, "pressKey": "light"}, {"time": 3, "pressKey": "heavy"}])",
                "the 2 notes after it are dropped"},
       }) {
    // A new capture for each chart, so that the count of one line covers this parse alone.
    engine::log::Capture capture(engine::log::Level::Warn);
    ASSERT_TRUE(JsonLoad::ParseENJsonToObj(c.chart).has_value()) << c.chart;
    ASSERT_EQ(capture.lines().size(), 1u) << c.chart;
    EXPECT_NE(capture.lines()[0].message.find(c.line), std::string::npos) << capture.lines()[0].message;
  }
  engine::log::Capture capture(engine::log::Level::Warn);
  // Two notes at one time are a repeat, but its line is below the warning level, so this capture
  // stays empty.
  ASSERT_TRUE(JsonLoad::ParseENJsonToObj(R"([{"time": 1, "pressKey": "light"}, {"time": 1, "pressKey": "heavy"}])"));
  EXPECT_TRUE(capture.lines().empty()) << "a sorted chart says nothing";
}

// A body beyond the limit is refused before the parser spends memory on it.
TEST(ChartParser, RefusesAnOversizedBodyUnparsed) {
  // Half the limit plus one in opening brackets and as many closing ones make a balanced text one
  // or two bytes over the limit. Only its size can be the reason for the refusal, and the word
  // "bytes" in the log line tells it from a parse error.
  std::string deep(JsonLoad::kMaxChartBytes / 2 + 1, '[');
  deep += std::string(deep.size(), ']');
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_FALSE(JsonLoad::ParseENJsonToObj(deep).has_value());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_NE(capture.lines()[0].message.find("bytes"), std::string::npos);

  // Just under the limit, a flat chart still parses.
  std::string big = "[";
  // The 80 bytes kept free cover the note added in the last round and the closing one after the
  // loop, so the text ends just under the limit.
  for (int time = 1; big.size() + 80 < JsonLoad::kMaxChartBytes; ++time) {
    big += R"({"time": )" + std::to_string(time) + R"(, "pressKey": "light"},)";
  }
  // The last note has no comma after it and closes the array; its large time keeps the chart in
  // order.
  big += R"({"time": 1e9, "pressKey": "light"}])";
  EXPECT_TRUE(JsonLoad::ParseENJsonToObj(big).has_value());
}

class ChartRefused : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// One bad note refuses the whole chart: no value comes back, not a shorter list, and exactly one
// line says why.
TEST_P(ChartRefused, LogsAndGivesNoNotes) {
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_FALSE(JsonLoad::ParseENJsonToObj(GetParam().second).has_value());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].channel, "chart");
}

// Number conversion has to be strict: "12ms" starts with a number and "inf" is a number to the C
// library, yet both are refused. Blanks around a number are accepted in the table above, but
// blanks alone are not. In the last case the second note would be dropped inside the long note,
// but its time is checked first.
INSTANTIATE_TEST_SUITE_P(
    BadCharts, ChartRefused,
    ::testing::Values(std::pair{"NotJson", "[{\"time\": 1,"}, std::pair{"Object", R"({"time": 1, "pressKey": "light"})"},
                      std::pair{"Empty", ""}, std::pair{"NoteNotAnObject", R"([{"time": 1, "pressKey": "light"}, 5])"},
                      std::pair{"MissingTime", R"([{"pressKey": "light"}])"},
                      std::pair{"MissingKey", R"([{"time": 1}])"},
                      std::pair{"KeyNotText", R"([{"time": 1, "pressKey": 3}])"},
                      std::pair{"TimeNotNumeric", R"([{"time": "12ms", "pressKey": "light"}])"},
                      std::pair{"TimeBlank", R"([{"time": " ", "pressKey": "light"}])"},
                      std::pair{"TimeInfinite", R"([{"time": "inf", "pressKey": "light"}])"},
                      std::pair{"TimeNull", R"([{"time": null, "pressKey": "light"}])"},
                      // A bad note inside a long note still spoils the chart.
                      std::pair{"BadNoteWhileDropping",
                                R"([{"time": 1, "pressKey": "startLong"}, {"time": true, "pressKey": "light"}])"}),
    [](const auto& info) { return std::string(info.param.first); });

// Every chart the game ships parses, in time order, with nothing left inside a long note.
TEST(ChartParser, ReadsEveryBuiltInChart) {
  // The build supplies the folder through this macro. If the folder does not exist, the directory
  // iterator throws and the test fails.
  const std::filesystem::path folder = std::filesystem::path(LANEBEAT_GENERATED_DIR) / "Assets/_A/Json";
  int charts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto list = JsonLoad::ParseENJsonToObj(text);
    ASSERT_TRUE(list.has_value()) << entry.path();
    EXPECT_FALSE(list->empty()) << entry.path();
    // The parser may drop notes but never adds any, so the raw array's length is the upper bound.
    EXPECT_LE(list->size(), nlohmann::json::parse(text).size());
    // Holds the end key that the open long note waits for, empty when none is open. It views
    // string literals, so it stays valid from one note to the next.
    std::string_view open;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string& key = (*list)[i].pressKey;
      if (i > 0) {
        EXPECT_LE((*list)[i - 1].time, (*list)[i].time) << entry.path() << " note " << i;
      }
      // Everything between a start and its end is dropped, so the very next note kept must be the
      // matching end.
      if (!open.empty()) {
        EXPECT_EQ(key, open) << entry.path() << " note " << i << " inside a long note";
        open = {};
      } else if (key == "startLong") {
        open = "endLong";
      } else if (key == "startLightLong") {
        open = "endLightLong";
      }
    }
    ++charts;
  }
  // Without a lower bound, an empty folder would pass with nothing checked.
  EXPECT_GE(charts, 10);
}

}  // namespace
