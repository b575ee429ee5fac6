// The quarter report of the frame-rate governor as it reaches the analytics host, in both
// schemes.
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "engine/host/HostBridge.h"
#include "gameplay/FpsManager.h"
#include "platform/DiVudAdedure.h"
#include "tests/platform/QuenorSdkFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the governor against a recording host, with a song and level set so the events have values
// to carry.
class FpsReportTest : public platform_testing::SdkFixture {
 protected:
  void SetUp() override {
    start();
    ConfigCenter::Instance()->LowFpsUser(false);
    MusicCenter& music = *MusicCenter::Instance();
    auto song = std::make_shared<MusicItem>();
    song->musicName = "Night Drive";
    music.musicItem = song;
    music.music_level_id = 3;
    governor = &world().createObject("FpsManager").addComponent<FpsManager>();
    frame();
    // Drops the calls made during start-up, so the tests see only what DotFps sends.
    host().clearCalls();
  }
  // Collects the first argument of each call to a method, in call order. Calls without arguments
  // are skipped.
  std::vector<std::string> sent(std::string_view method) {
    std::vector<std::string> texts;
    for (const auto& call : host().callsOf(method)) {
      if (!call.args.empty()) texts.push_back(engine::hostArgText(call.args[0]));
    }
    return texts;
  }
  // Feeds the governor through the event it listens to, one dispatch per sample.
  void samples(std::initializer_list<float> fps) {
    for (float f : fps) EventCenter::Dispatch(EventEnum::FpsCalculate, f);
  }

  FpsManager* governor = nullptr;
};

TEST_F(FpsReportTest, TheMainSchemeSendsTheBucketTextAndTheLevelEvent) {
  // The mean is 120 / 3 = 40, which sits on a bucket edge and belongs to the bucket above it, 40
  // to 50.
  samples({50, 40, 30});
  governor->DotFps();
  EXPECT_EQ(sent("trackUserSet"), (std::vector<std::string>{R"({"fps_scope":"40~50帧"})"}));
  EXPECT_EQ(sent("track"),
            (std::vector<std::string>{
                R"({"eventName":"level","data":{"level_name":"Night Drive","level_id":3,"level_fps":40},"level":10})"}));
}

TEST_F(FpsReportTest, TheOtherSchemeSendsTheGamePlayEventAndTheBucketName) {
  // The scheme is switched before the report, as it decides the event name, the fields and the
  // bucket text. A mean of 20 is again a lower edge and lands in 20 to 30.
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  samples({20});
  governor->DotFps();
  EXPECT_EQ(sent("track"),
            (std::vector<std::string>{
                R"({"eventName":"game_play","data":{"music_name":"Night Drive","music_fps":20},"level":10})"}));
  EXPECT_EQ(sent("trackUserSet"),
            (std::vector<std::string>{R"({"fps_scope":"fps_20_30","game_performance":"Low"})"}));
}

}  // namespace
