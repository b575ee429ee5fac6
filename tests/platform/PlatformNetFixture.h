#pragma once
// The loopback content server over a temp folder, and a frame pump for tests whose answers come
// from a real HTTP exchange: the transfer runs on the client's worker in real time, the
// completion is delivered by a later frame.
#include "support/CoreFixture.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"

#include "engine/io/Files.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform_testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    root_ = dir_.path() / "root";
    engine::files::createDirectories(root_);
    server_ = std::make_unique<content_server::ContentServer>(content_server::Options{.root = root_});
    started_ = server_->start();
  }

  [[nodiscard]] bool started() const { return started_; }
  content_server::ContentServer& operator*() { return *server_; }
  content_server::ContentServer* operator->() { return server_.get(); }
  const std::filesystem::path& root() const { return root_; }

  void serve(std::string_view path, std::string_view body) {
    const std::filesystem::path file = root_ / std::filesystem::path(path).relative_path();
    engine::files::createDirectories(file.parent_path());
    std::ofstream(file, std::ios::binary) << body;
  }
  std::string url(std::string_view path) const { return server_->baseUrl() + std::string(path); }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path root_;
  std::unique_ptr<content_server::ContentServer> server_;
  bool started_ = false;
};

using testing_support::pumpUntil;

// A World (the current context) beside the server.
class NetFixture : public core_testing::CoreFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.started()); }
  // The World (and its HTTP client) goes before the server stops.
  void TearDown() override { quit(); }

  void serve(std::string_view path, std::string_view body) { server_.serve(path, body); }
  std::string url(std::string_view path) const { return server_.url(path); }
  const std::filesystem::path& root() const { return server_.root(); }

  template <class Condition>
  bool pumpUntil(Condition&& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return platform_testing::pumpUntil([this] { frame(); }, done, limit);
  }
  // Runs frames for `span` of real time (to show that nothing more arrives).
  void pumpFor(std::chrono::milliseconds span) {
    pumpUntil([] { return false; }, span);
  }

  LoopbackServer server_;
};

}  // namespace platform_testing
