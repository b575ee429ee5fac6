#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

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

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForNextDrain) {
  MainThreadQueue queue;
  int runs = 0;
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
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(queue.drain(), 400u);
}

}  // namespace
}  // namespace engine
