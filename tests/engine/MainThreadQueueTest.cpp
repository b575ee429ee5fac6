/*
 * Checks a queue that collects tasks and runs them when drain() is called. drain() returns how
 * many tasks it took, counting those that threw, and runs them in the order of posting. Tasks
 * posted during a drain are left for the next one, and several threads may post at once.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace engine {
namespace {

TEST(MainThreadQueue, RunsTasksInPostingOrder) {
  MainThreadQueue queue;
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) queue.post([&order, i] { order.push_back(i); });
  EXPECT_EQ(queue.drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueue, AThrowingTaskIsLoggedWithItsOriginAndTheRestStillRun) {
  MainThreadQueue queue;
  std::vector<int> order;
  log::Capture capture(log::Level::Error);
  queue.post([&order] { order.push_back(0); });
  queue.post([] { throw std::runtime_error("corrupt table"); });
  // Throws an int, which is not a std::exception, so catching only that type would let it escape
  // from drain(). Both failures must be logged and the last task must still run.
  queue.post([] { throw 7; });
  queue.post([&order] { order.push_back(3); });
  EXPECT_EQ(queue.drain(), 4u);
  EXPECT_EQ(order, (std::vector<int>{0, 3}));
  EXPECT_TRUE(capture.contains("corrupt table"));
  EXPECT_TRUE(capture.contains("MainThreadQueueTest.cpp:")) << "the line names where the task was posted";
  EXPECT_EQ(capture.count("threw"), 2u);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
  // Refers to itself by reference so that it can post itself again. If drain() ran until the queue
  // was empty, this task would keep it busy forever.
  std::function<void()> again = [&] {
    ++runs;
    queue.post(again);
  };
  queue.post(again);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.pending(), 1u);
}

TEST(MainThreadQueue, AcceptsPostsFromOtherThreads) {
  MainThreadQueue queue;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) queue.post([] {});
    });
  // All posting must be over before the single drain, otherwise the count of 4 times 100 would
  // depend on timing.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(queue.drain(), 400u);
}

}  // namespace
}  // namespace engine
