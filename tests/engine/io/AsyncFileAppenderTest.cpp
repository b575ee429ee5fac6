/*
 * Checks an appender that takes blocks of bytes for files and hands each outcome back through a
 * MainThreadQueue. A completion runs only when that queue is drained, so the tests play the part
 * of the frame loop, either polling with drainUntil() or draining once after the appender is gone.
 * The queue is declared before the appender in each test and so outlives it. Destroying the
 * appender is also the way to wait for its writes, which two of the tests rely on.
 */
#include "engine/io/AsyncFileAppender.h"

#include "engine/io/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Drains the queue until `done` holds (the frame loop's part), or gives up after a while.
template <class Condition>
bool drainUntil(MainThreadQueue& queue, Condition done) {
  // The steady clock is not moved by changes of the system time, so the ten second limit holds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Sleeps only when the drain returned 0, which avoids a busy loop without slowing down a full
    // queue.
    if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(AsyncFileAppender, AppendsInOrderAndReportsOnTheMainThread) {
  testing_support::TempDir dir;
  MainThreadQueue queue;
  AsyncFileAppender appender(queue);
  // The folder Download/bgm does not exist yet, so the appender has to create it.
  const auto first = dir.path() / "Download/bgm/a.mp3";
  const auto second = dir.path() / "Download/bgm/b.mp3";
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> reports;
  const auto report = [&](const AppendResult& result) {
    // The callback runs inside drain(), so it must see the id of the test's own thread.
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    EXPECT_TRUE(result.ok) << result.error;
    reports.push_back(result.path.filename().string());
  };
  // Interleaved jobs on two files: each file must come out in its own order.
  for (int i = 0; i < 50; ++i) {
    appender.append(first, bytesOf(std::to_string(i) + ","), report);
    appender.append(second, bytesOf(std::to_string(i) + ";"), report);
  }
  // 50 rounds with two jobs each make 100 reports. Stopping here on a timeout keeps the file
  // checks from reading half-written files.
  ASSERT_TRUE(drainUntil(queue, [&] { return reports.size() == 100; }));

  std::string expectFirst, expectSecond;
  for (int i = 0; i < 50; ++i) {
    expectFirst += std::to_string(i) + ",";
    expectSecond += std::to_string(i) + ";";
  }
  EXPECT_EQ(files::readText(first), expectFirst);
  EXPECT_EQ(files::readText(second), expectSecond);
  EXPECT_EQ(appender.pending(), 0u);
}

TEST(AsyncFileAppender, NeverTruncatesAnExistingFile) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "log.jsonl";
  // The temporary stream is closed at the end of this statement, so the old line is on disk before
  // the appender opens the file.
  std::ofstream(file) << "old\n";
  MainThreadQueue queue;
  bool finished = false;
  {
    // The inner scope ends the appender, which finishes the write, but its completion stays in the
    // queue and can still run afterwards.
    AsyncFileAppender appender(queue);
    appender.append(file, bytesOf("new\n"), [&](const AppendResult&) { finished = true; });
  }
  EXPECT_FALSE(finished);  // the completion waits for the frame loop
  queue.drain();
  EXPECT_TRUE(finished);
  EXPECT_EQ(files::readText(file), "old\nnew\n");
}

TEST(AsyncFileAppender, ReportsAFailure) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "blocker") << "a file, not a folder";
  MainThreadQueue queue;
  AsyncFileAppender appender(queue);
  // Stays empty until a report arrives, so no report and a failed one can be told apart.
  std::optional<AppendResult> outcome;
  appender.append(dir.path() / "blocker" / "x.bin", bytesOf("x"), [&](const AppendResult& r) { outcome = r; });
  ASSERT_TRUE(drainUntil(queue, [&] { return outcome.has_value(); }));
  EXPECT_FALSE(outcome->ok);
  EXPECT_FALSE(outcome->error.empty());
}

TEST(AsyncFileAppender, DestructorFinishesEveryJobGiven) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "many.bin";
  MainThreadQueue queue;
  {
    AsyncFileAppender appender(queue);
    // No callback is given here, so a job without one must work too. The 200 jobs of 1000 bytes
    // add up to the 200,000 checked below, with no drain in between.
    for (int i = 0; i < 200; ++i) appender.append(file, std::vector<std::uint8_t>(1000, 'x'));
  }
  EXPECT_EQ(files::size(file), 200'000u);
}

}  // namespace
}  // namespace engine
