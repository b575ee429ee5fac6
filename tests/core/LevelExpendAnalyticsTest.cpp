// The distinct-songs count reaches the analytics back end as the user property level_expend,
// in both schemes, through the started SDK and its scripted host.
#include "core/PlayerCenter.h"

#include "engine/host/HostBridge.h"
#include "tests/platform/QuenorSdkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LevelExpendAnalyticsTest : public platform_testing::SdkFixture {
 protected:
  void SetUp() override {
    start();
    host().clearCalls();
  }
  std::vector<std::string> userProperties() {
    std::vector<std::string> sent;
    for (const engine::HostCall& call : host().callsOf("trackUserSet")) {
      if (!call.args.empty()) sent.push_back(engine::hostArgText(call.args[0]));
    }
    return sent;
  }
};

TEST_F(LevelExpendAnalyticsTest, EachNewSongSendsTheNewCount) {
  PlayerCenter& player = *PlayerCenter::Instance();
  player.SetLevelExpend("US001");
  player.SetLevelExpend("US001");  // counted already: nothing is sent
  player.SetLevelExpend("US002");
  EXPECT_EQ(userProperties(), (std::vector<std::string>{R"({"level_expend":1})", R"({"level_expend":2})"}));
}

TEST_F(LevelExpendAnalyticsTest, TheShushuSchemeSendsTheSameProperty) {
  Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  PlayerCenter::Instance()->SetLevelExpend("MX001");
  EXPECT_EQ(userProperties(), (std::vector<std::string>{R"({"level_expend":1})"}));
}

}  // namespace
