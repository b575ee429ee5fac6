#pragma once
// A launch of the game over a fresh data folder, with the content server serving the generated
// "RKVL_Games" tree on loopback and an HTTP client with short time-outs (so a hanging server
// fails a download in about a second). The built-in tables and catalogue are the build's.
#include "ContentFixture.h"
#include "content/ContentSettings.h"
#include "content/MusicItem.h"
#include "content/SongAddress.h"
#include "content/SongCacheWriter.h"
#include "core/EventCenter.h"
#include "core/GameContext.h"
#include "core/TableHelper.h"
#include "engine/app/FrameLoop.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace content_test {

class SongContentFixture : public ::testing::Test {
 protected:
  SongContentFixture() {
    EventCenter::Clear();
    world_->setDataDir(dir.path() / "data");
    engine::HttpClient::Options options;
    options.connectTimeout = std::chrono::seconds(2);
    options.lowSpeedTime = std::chrono::seconds(1);
    world_->addService<engine::HttpClient>(world_->mainThread(), options);
  }
  ~SongContentFixture() override {
    loop_.reset();
    world_.reset();
    context_.reset();
    EventCenter::Clear();
    Corvane::TableTool::TableHelper::Reset();
  }

  void SetUp() override { ASSERT_TRUE(server.start()); }

  engine::World& world() { return *world_; }

  // The loader of built-in assets by address, over the build's catalogue.
  void installBuiltInAssets() {
    std::optional<engine::AssetCatalogue> catalogue = engine::AssetCatalogue::loadFile(engine::defaultCatalogueFile());
    ASSERT_TRUE(catalogue);
    engine::AssetsByAddress::Options options;
    options.localRoot = engine::defaultCatalogueRoot();
    world_->addService<engine::AssetsByAddress>(*world_, std::move(*catalogue), options, nullptr);
  }

  // What the address records of a song are built from; every resource is Http unless hasAA.
  SongAddressContext addressContext(bool hasAA = false, std::string label = "US") {
    SongAddressContext context;
    context.hasAA = hasAA;
    context.label = std::move(label);
    context.tables = &Corvane::TableTool::TableHelper::AllTables();
    context.bases = {std::string(ContentSettings::kDefaultLegacyBase), std::string(ContentSettings::kDefaultCdnBase),
                     server.baseUrl()};
    context.dataDir = world_->dataDir();
    return context;
  }

  // The generated catalogue's record of a song.
  static MusicItem song(const std::string& id) {
    MusicItem item;
    for (const auto& entry : catalogue()) {
      if (entry["musicId"] != id) continue;
      item.musicId = id;
      item.musicName = entry["musicName"];
      item.coverFile = entry["coverFile"];
      item.musicFile = entry["musicFile"];
      item.json_qvtr = entry["json_qvtr"];
      item.ex_listen = entry["ex_listen"];
    }
    EXPECT_FALSE(item.musicId.empty()) << "no song " << id;
    return item;
  }

  // The content server's copy of a catalogue URL's file.
  static std::vector<std::uint8_t> served(const std::string& cdnUrl) {
    const std::string prefix = std::string(ContentSettings::kDefaultCdnBase) + "/";
    return readBytes(kGenerated / "ContentServer" / cdnUrl.substr(prefix.size()));
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop_->runFrame(engine::Time::kFixedStep);
  }
  // Frames until `done` holds; the network works on other threads, so this also waits a little
  // between frames. False after `seconds` of wall time.
  template <class Done>
  bool frameUntil(Done done, double seconds = 10) {
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    return testing_support::pumpUntil([this] { frame(); }, done, limit);
  }
  // Waits until the cache writes given so far are on disk.
  void settleWrites() {
    SongCacheWriter& writer = SongCacheWriter::of(*world_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (writer.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(writer.pending(), 0u);
  }

  testing_support::TempDir dir;
  content_server::ContentServer server{content_server::Options{.root = kGenerated / "ContentServer"}};

 private:
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
  std::optional<core::GameContext::Scope> context_{std::in_place, *world_};
  std::unique_ptr<engine::FrameLoop> loop_ = std::make_unique<engine::FrameLoop>(*world_);
};

}  // namespace content_test
