// Settings files and the command line.
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {
namespace {

// The stream is a temporary, so it is closed and flushed at the end of the statement and the file
// is complete before it is read.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Objects are merged at depth: the second file replaces "baseUrl" inside "content" but does not
// mention "timeout", which therefore keeps its 5 from the first file.
TEST(Settings, LaterFilesOverrideEarlierOnesKeyByKey) {
  testing_support::TempDir dir;
  write(dir.path() / "a.json", R"({"logLevel": "debug", "content": {"baseUrl": "http://a/", "timeout": 5}})");
  write(dir.path() / "b.json", R"({"content": {"baseUrl": "http://b/"}})");
  Settings settings;
  EXPECT_TRUE(settings.mergeFile(dir.path() / "a.json", true));
  EXPECT_TRUE(settings.mergeFile(dir.path() / "b.json", true));
  EXPECT_EQ(settings.getString("content.baseUrl", ""), "http://b/");
  EXPECT_EQ(settings.getInt("content.timeout", 0), 5);
  EXPECT_EQ(settings.getString("logLevel", "info"), "debug");
  EXPECT_EQ(settings.getString("missing.key", "fallback"), "fallback");
}

TEST(Settings, BadFilesAndWrongKindsFallBackWithALogLine) {
  testing_support::TempDir dir;
  write(dir.path() / "array.json", "[1, 2]");
  write(dir.path() / "broken.json", "{\"a\": ");
  log::Capture capture;
  // Values of the wrong kind: text where a number is read, and a fraction where a whole number is
  // read. Each getter must then return the caller's default; 2.5 is not rounded.
  Settings settings(nlohmann::json{{"volume", "loud"}, {"count", 2.5}, {"flag", 1}});
  EXPECT_FALSE(settings.mergeFile(dir.path() / "array.json", true));
  EXPECT_FALSE(settings.mergeFile(dir.path() / "broken.json", true));
  EXPECT_FALSE(settings.mergeFile(dir.path() / "absent.json", /*required=*/false));
  // Valid JSON that is an array and text that does not parse at all are reported with the same
  // message, one line each.
  EXPECT_EQ(capture.count("is not a JSON object"), 2u);
  EXPECT_EQ(capture.count("absent.json"), 0u) << "an optional file may be missing quietly";

  EXPECT_EQ(settings.getNumber("volume", 0.5), 0.5);
  EXPECT_EQ(settings.getInt("count", 3), 3);
  EXPECT_TRUE(settings.getBool("flag", true));
  EXPECT_TRUE(capture.contains("'volume' should be a number"));
}

// One command line without the program's name, together with the expected outcome. "parsed" and
// "exitCode" are separate because "--help" gives no options and still exits with 0.
struct CommandLineCase {
  std::vector<const char*> args;
  int exitCode;
  bool parsed;
  const char* says = "";  // standard error names this when the line is refused
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ParsesOrRefuses) {
  // The first entry is the program's name, as in main(); the case's arguments follow it.
  std::vector<const char*> argv{"lanebeat"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  // Starts at a value that no case expects, so the parser has to set the exit code itself, on
  // success as well.
  int exitCode = -1;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto options = parseLaunchOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
  // Ends the capture and throws the text away; it was captured only to keep the help text out of
  // the test's output.
  testing::internal::GetCapturedStdout();
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(options.has_value(), GetParam().parsed);
  EXPECT_EQ(exitCode, GetParam().exitCode);
  // An empty "says" is found in any text, so cases that leave it out check only the result and the
  // exit code.
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// "--frames" accepts everything that fits into 64 unsigned bits, from 0 to 18446744073709551615,
// and refuses signs, trailing letters and larger numbers. "--runs" needs at least 1.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine,
                         ::testing::Values(CommandLineCase{{}, 0, true},
                                           CommandLineCase{{"--headless", "--frames", "120"}, 0, true},
                                           CommandLineCase{{"--frames", "many"}, 2, false},
                                           CommandLineCase{{"--no-such-flag"}, 2, false},
                                           CommandLineCase{{"--help"}, 0, false},
                                           CommandLineCase{{"--autoplay", "--runs", "0"}, 2, false},
                                           CommandLineCase{{"--autoplay", "--runs", "3"}, 0, true},
                                           CommandLineCase{{"--frames", "0"}, 0, true},
                                           CommandLineCase{{"--frames", "18446744073709551615"}, 0, true},
                                           // A negative count would lift the limit instead.
                                           CommandLineCase{{"--frames", "-1"}, 2, false, "--frames"},
                                           CommandLineCase{{"--frames", "+5"}, 2, false, "--frames"},
                                           CommandLineCase{{"--frames", "99999999999999999999999"}, 2, false, "--frames"},
                                           CommandLineCase{{"--frames", "12abc"}, 2, false, "--frames"},
                                           // Empty values must not quietly mean the default.
                                           CommandLineCase{{"--data-dir", ""}, 2, false, "--data-dir"},
                                           CommandLineCase{{"--settings", ""}, 2, false, "--settings"},
                                           CommandLineCase{{"--screenshot", ""}, 2, false, "--screenshot"},
                                           CommandLineCase{{"--scene", ""}, 2, false, "--scene"}));

TEST(Settings, WholeNumbersBeyondIntAreRefusedNotWrapped) {
  log::Capture capture;
  // 4294967297 is 2^32 + 1, which would become 1 if it were cut to 32 bits, and the negative one
  // would become -1. The largest int itself must still be accepted.
  const Settings settings(nlohmann::json{{"big", 4294967297LL}, {"small", -4294967297LL}, {"edge", 2147483647}});
  EXPECT_EQ(settings.getInt("big", 7), 7);
  EXPECT_EQ(settings.getInt("small", 7), 7);
  EXPECT_EQ(settings.getInt("edge", 7), 2147483647);
  EXPECT_EQ(capture.count("should be a whole number from"), 2u);
}

TEST(Settings, TheHeadlessFrameLimitIsAtLeastOneFrame) {
  // 60 frames a second for 60 minutes of 60 seconds make 216000 frames, the limit used when the
  // setting is absent or refused.
  constexpr uint64_t kAnHour = 60 * 60 * 60;
  struct Case {
    nlohmann::json value;  // null: the setting is absent
    uint64_t limit;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, kAnHour, false}, {1, 1, false},         {5000, 5000, false},
      {0, kAnHour, true},        {-3, kAnHour, true},   {1e12, kAnHour, true},
      {"9", kAnHour, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Settings settings;
    // A null value leaves the setting out altogether, so that case tests the quiet default. The
    // other refused values give the same limit but must also log a warning.
    if (!c.value.is_null()) settings.merge({{"headless", {{"maxFrames", c.value}}}});
    log::Capture capture;
    EXPECT_EQ(Application::headlessFrameLimit(settings), c.limit);
    EXPECT_EQ(capture.contains("maxFrames"), c.warns);
  }
}

TEST(CommandLineValues, FillTheOptions) {
  const char* argv[] = {"lanebeat", "--headless", "--frames", "7", "--autoplay", "--data-dir", "/tmp/x",
                        "--screenshot", "shot.png", "--settings", "s.json", "--scene", "Demo"};
  int exitCode = -1;
  // The count must match the number of entries in argv, which is 13 with the program's name;
  // change it when an argument is added.
  auto options = parseLaunchOptions(13, argv, exitCode);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->headless);
  EXPECT_TRUE(options->autoplay);
  EXPECT_EQ(options->frames, 7u);
  EXPECT_EQ(options->dataDir, "/tmp/x");
  EXPECT_EQ(options->screenshot, "shot.png");
  EXPECT_EQ(options->settingsFile, "s.json");
  EXPECT_EQ(options->scene, "Demo");
  EXPECT_EQ(options->runs, 1) << "one run unless asked";
}

TEST(CommandLineValues, DataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied, because the pointer from getenv() may no longer be valid once the variable is changed
  // below.
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(defaultDataDir(), std::filesystem::path("/xdg/lanebeat"));
  unsetenv("XDG_DATA_HOME");
  // Without HOME there is no fallback path to compare, so the check is skipped.
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(home) / ".local/share/lanebeat");
  }
  // The environment belongs to the whole process and later tests would see the change. If the
  // variable was not set at first, the unsetenv() above has already restored that state.
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
