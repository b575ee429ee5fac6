#pragma once
// Shared by the HTTP tests: a content folder served by the loopback content server.
#include "engine/core/MainThreadQueue.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace engine::net_test {

// 1000 bytes covering every byte value, zeros included.
inline std::vector<std::uint8_t> songBytes() {
  std::vector<std::uint8_t> bytes(1000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

// Drains the queue until `done` holds (the frame loop's part), or gives up after a while.
template <class Condition>
bool drainUntil(MainThreadQueue& queue, Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (queue.drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Waits, without draining, until `done` holds.
template <class Condition>
bool waitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class ServedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path() / "root";
    const auto song = songBytes();
    ASSERT_TRUE(files::createDirectories(root_ / "RKVL_Games"));
    std::ofstream(root_ / "RKVL_Games" / "song.mp3", std::ios::binary).write(reinterpret_cast<const char*>(song.data()), song.size());
    std::ofstream(root_ / "chart.json") << "{\"notes\":[]}";
    std::ofstream(dir_.path() / "secret.txt") << "outside the root";
    server_ = std::make_unique<content_server::ContentServer>(content_server::Options{.root = root_});
    ASSERT_TRUE(server_->start());
  }

  std::string url(std::string_view path) const { return server_->baseUrl() + std::string(path); }

  testing_support::TempDir dir_;
  std::filesystem::path root_;
  std::unique_ptr<content_server::ContentServer> server_;
};

}  // namespace engine::net_test
