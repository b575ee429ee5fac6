#pragma once
// A World (the current context) set up as the SDK facade expects it: a data directory four
// folders deep in a temp dir (so the debug file's "four levels up" stays inside it), a scripted
// host as the World's host service, and settings for the channel and the device. The facade's
// class-wide state starts and ends fresh, and the log is captured for the whole test.
// restart() gives a new World, for tables whose rows each need a fresh start-up.
#include "engine/app/Settings.h"
#include "support/TempDir.h"

#include "platform/QuenorSdk.h"

#include "core/GameContext.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/host/HostService.h"
#include "engine/host/ScriptedHost.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform_testing {

class SdkWorld {
 public:
  SdkWorld() {
    Quenor::QuenorSdk::ResetClassState();
    dataDir_ = dir_.path() / "storage" / "Android" / "data" / "com.lanebeat" / "files";
    engine::files::createDirectories(dataDir_);
    world_->setDataDir(dataDir_);
    world_->settings().merge({{"sdk", {{"channel", "ZorGoogle"}}}, {"device", {{"uniqueId", "device-7"}}}});
    host_ = &world_->addService<engine::HostService>(std::make_unique<engine::ScriptedHost>(*world_));
  }
  ~SdkWorld() {
    loop_.reset();
    world_.reset();
    context_.reset();
    Quenor::QuenorSdk::ResetClassState();
  }
  SdkWorld(const SdkWorld&) = delete;
  SdkWorld& operator=(const SdkWorld&) = delete;

  engine::World& world() { return *world_; }
  engine::HostService& hostService() { return *host_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path fourUp() const { return dir_.path() / "storage"; }
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) loop_->runFrame(engine::Time::kFixedStep);
  }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
  std::optional<core::GameContext::Scope> context_{std::in_place, *world_};
  std::unique_ptr<engine::FrameLoop> loop_ = std::make_unique<engine::FrameLoop>(*world_);
  engine::HostService* host_ = nullptr;
};

class SdkFixture : public ::testing::Test {
 protected:
  engine::World& world() { return sdk_->world(); }
  engine::ScriptedHost& host() { return *sdk_->hostService().as<engine::ScriptedHost>(); }
  const std::filesystem::path& dataDir() const { return sdk_->dataDir(); }
  std::filesystem::path fourUp() const { return sdk_->fourUp(); }

  // A new World (the log keeps what the earlier one wrote unless cleared).
  void restart(bool clearLog = true) {
    sdk_.reset();
    if (clearLog) log_.clear();
    sdk_ = std::make_unique<SdkWorld>();
  }
  // Tears the World down; afterwards no World is current.
  void quit() { sdk_.reset(); }

  void setSettings(const nlohmann::json& values) { world().settings().merge(values); }
  void useChannel(std::string_view channel) { setSettings({{"sdk", {{"channel", std::string(channel)}}}}); }

  // Makes and starts the facade.
  Quenor::QuenorSdk& start() {
    Quenor::QuenorSdk* sdk = Quenor::QuenorSdk::Instance();
    EXPECT_NE(sdk, nullptr);
    return *sdk;
  }

  void frame(int count = 1) { sdk_->frame(count); }
  // Runs frames until `seconds` of game time have passed.
  void runFor(double seconds) {
    const double end = world().time().time() + seconds - 1e-9;
    while (world().time().time() < end) frame();
  }

  // The messages of captured lines that contain `text`.
  std::vector<std::string> linesWith(std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& line : log_.lines()) {
      if (line.message.find(text) != std::string::npos) found.push_back(line.message);
    }
    return found;
  }
  // The SDK debug lines, without their "[QUENOR_TAMREL] " prefix, in order.
  std::vector<std::string> debugLines() const {
    std::vector<std::string> found;
    constexpr std::string_view prefix = "[QUENOR_TAMREL] ";
    for (const auto& line : log_.lines()) {
      if (line.message.starts_with(prefix)) found.push_back(line.message.substr(prefix.size()));
    }
    return found;
  }

  engine::log::Capture log_{engine::log::Level::Trace};
  std::unique_ptr<SdkWorld> sdk_ = std::make_unique<SdkWorld>();
};

}  // namespace platform_testing
