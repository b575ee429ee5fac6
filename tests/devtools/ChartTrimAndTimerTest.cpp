// The chart trim tool's rule and its output file, and the work timer's report.
#include "devtools/CustomTimer.h"
#include "devtools/SubRhythmLen.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "tests/devtools/DevtoolsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace devtools_testing {
namespace {

// Reduces notes to their times so that a whole trimmed chart can be compared with a short list.
std::vector<int> timesOf(const std::vector<JsonLenSub>& notes) {
  std::vector<int> times;
  for (const JsonLenSub& note : notes) times.push_back(note.time);
  return times;
}

TEST(ChartTrim, TheOpeningIsDroppedTheRestShiftedAndNothingLandsBeforeZero) {
  // Two limits apply in turn. A note before 9910 goes whatever the length, as the row with length
  // 0 shows, and then a note whose shifted time is negative goes too. With 9120, 9910 becomes 790
  // and 20000 becomes 10880.
  const std::vector<JsonLenSub> chart{{5000, "L"}, {9909, "R"}, {9910, "L"}, {11000, "R"}, {20000, "M"}};
  const struct {
    int sublen;
    std::vector<int> kept;
  } cases[] = {
      {9120, {790, 1880, 10880}},  // the tool's own length
      {0, {9910, 11000, 20000}},
      {9910, {0, 1090, 10090}},    // a note shifted exactly to 0 stays
      {12000, {8000}},             // a long trim would put 9910 and 11000 before the start
      {30000, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sublen);
    EXPECT_EQ(timesOf(SubRhythmLen::Trim(chart, c.sublen)), c.kept);
  }
  // The fifth note of the chart is the third one left, and its key has moved along with its time.
  EXPECT_EQ(SubRhythmLen::Trim(chart, 9120)[2].pressKey, "M");
}

TEST(ChartTrim, OnlyAnArrayOfNotesWithWholeMillisecondTimesParses) {
  // Covers text that is no JSON, a document that is no array, an element that is no object, and
  // then the fields: time must be present and a whole number, and pressKey, if given, must be a
  // string.
  const char* bad[] = {"", "not json", "{}", "[1]", R"([{"pressKey":"L"}])", R"([{"time":"5000"}])",
                       R"([{"time":1.5}])", R"([{"time":1,"pressKey":3}])"};
  for (const char* chart : bad) {
    SCOPED_TRACE(chart);
    // Fresh for each row, so a message left by an earlier row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(SubRhythmLen::Parse(chart, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // Unknown fields are ignored and a missing pressKey reads as an empty string; neither refuses
  // the chart.
  const auto notes = SubRhythmLen::Parse(R"([{"time":10000,"pressKey":"L","extra":1},{"time":10001}])", error);
  ASSERT_TRUE(notes);
  EXPECT_EQ(*notes, (std::vector<JsonLenSub>{{10000, "L"}, {10001, ""}}));
}

TEST(ChartTrim, TheOutputIsUnindentedWithTimeFirst) {
  // An exact text comparison, because parsing the output again would hide both the spacing and the
  // order of the fields.
  EXPECT_EQ(SubRhythmLen::ToJson({{790, "L"}, {10880, "R"}}), R"([{"time":790,"pressKey":"L"},{"time":10880,"pressKey":"R"}])");
  EXPECT_EQ(SubRhythmLen::ToJson({}), "[]");
}

class ChartTrimFileTest : public DevtoolsFixture {
 protected:
  // The tool runs when its object is made, as a scene makes it.
  void run(const std::string& chart) {
    engine::SceneObject& holder = world().createObject("SubRhythmLen");
    // Inactive while the component is added, so the chart text is in place before the tool starts.
    // Activating the object then sets off the run.
    holder.setActive(false);
    holder.addComponent<SubRhythmLen>().a.text = chart;
    holder.setActive(true);
  }
  std::filesystem::path file() const { return dir.path() / "SaveSubLenFile"; }
};

TEST_F(ChartTrimFileTest, TwoRunsLeaveOneValidDocumentFromTheLastRun) {
  run(R"([{"time":5000,"pressKey":"L"},{"time":9909,"pressKey":"L"},{"time":9910,"pressKey":"R"},{"time":20000,"pressKey":"M"}])");
  // Shorter than the first run's output, so leftovers or an appended second array would make the
  // file unparsable. The note lands at 12000 - 9120 = 2880.
  run(R"([{"time":12000,"pressKey":"L"}])");
  const std::optional<std::string> text = engine::files::readText(file());
  ASSERT_TRUE(text);
  // With exceptions turned off a parse failure gives a discarded value, which lets the next check
  // print the file's text.
  const nlohmann::json written = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_FALSE(written.is_discarded()) << *text;
  EXPECT_EQ(written, nlohmann::json::parse(R"([{"time":2880,"pressKey":"L"}])"));
}

TEST_F(ChartTrimFileTest, ABadChartIsLoggedAndWritesNothing) {
  run(R"([{"time":20000,"pressKey":"M"}])");
  engine::log::Capture log;
  run("[{");
  EXPECT_TRUE(log.contains("nothing written"));
  EXPECT_EQ(engine::files::readText(file()), R"([{"time":10880,"pressKey":"M"}])") << "the last good run stays";
}

TEST(CustomTimerReport, TotalsPerTestTimesAndTheTestCount) {
  const struct {
    long long elapsed;
    int tests;
    const char* line;
  } cases[] = {
      {12, 1000, "sortfinish：12.00milliseconds total,0.012000milliseconds per-testfor1000tests"},
      {7, 1, "sortfinish：7.00milliseconds total,7.000000milliseconds per-testfor1tests"},
      {0, 3, "sortfinish：0.00milliseconds total,0.000000milliseconds per-testfor3tests"},
  };
  for (const auto& c : cases) EXPECT_EQ(CustomTimer::Report("sort", c.elapsed, c.tests), c.line);
}

TEST(CustomTimerReport, FewerThanTwoTestsCountAsOneAndDisposingLogsOnce) {
  engine::log::Capture log;
  {
    CustomTimer none("none", 0);
    EXPECT_EQ(none.NumTests(), 1) << "so the per-test time equals the total";
    CustomTimer negative("negative", -4);
    EXPECT_EQ(negative.NumTests(), 1);
    // Two explicit calls and then the destructor make three chances to log, of which only the
    // first may write a line.
    none.Dispose();
    none.Dispose();
  }
  EXPECT_EQ(log.count("nonefinish："), 1u);
  EXPECT_EQ(log.count("negativefinish："), 1u) << "going out of scope disposes";
  EXPECT_TRUE(log.contains("per-testfor1tests"));
}

}  // namespace
}  // namespace devtools_testing
