#pragma once
// A World (the current context) with the loopback content server and a frame pump for tests
// whose answers come from a real HTTP exchange: the transfer runs on the client's worker in
// real time, the completion is delivered by a later frame.
#include "support/CoreFixture.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"

#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform_testing {

class NetFixture : public core_testing::CoreFixture {
 protected:
  void SetUp() override {
    root_ = dir_.path() / "root";
    ASSERT_TRUE(engine::files::createDirectories(root_));
    server_ = std::make_unique<content_server::ContentServer>(content_server::Options{.root = root_});
    ASSERT_TRUE(server_->start());
  }
  // The World (and its HTTP client) goes before the server stops.
  void TearDown() override { quit(); }

  void serve(std::string_view path, std::string_view body) {
    const std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
    ASSERT_TRUE(engine::files::createDirectories(file.parent_path()));
    std::ofstream(file, std::ios::binary) << body;
  }
  std::string url(std::string_view path) const { return server_->baseUrl() + std::string(path); }

  // Runs frames until `done` holds or `limit` of real time has passed.
  template <class Condition>
  bool pumpUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs frames for `span` of real time (to show that nothing more arrives).
  void pumpFor(std::chrono::milliseconds span) {
    pumpUntil([] { return false; }, span);
  }

  testing_support::TempDir dir_;
  std::filesystem::path root_;
  std::unique_ptr<content_server::ContentServer> server_;
};

}  // namespace platform_testing
