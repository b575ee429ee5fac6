// The song order the remote configuration applies goes out as the "rc_musiclist" user property
// through the started SDK.
#include "QuenorSdkFixture.h"

#include "content/MusicCenter.h"
#include "content/RemoteConfig.h"
#include "core/TableHelper.h"
#include "engine/host/HostBridge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform_testing {
namespace {

// Yields an empty string if the file cannot be opened, because the iterator over a stream buffer
// with nothing to read equals the end iterator at once.
std::string catalogueText() {
  std::ifstream in(std::filesystem::path(LANEBEAT_GENERATED_DIR) / "Resources/Data/MusicList.json", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RemoteConfigPropertyTest : public SdkFixture {
 protected:
  void SetUp() override {
    setSettings({{"device", {{"locale", "en_US"}, {"country", ""}}}});
    start();
    MusicCenter::Instance()->LoadCatalogue(catalogueText());
  }
  void TearDown() override { Corvane::TableTool::TableHelper::Reset(); }

  // Parses with exceptions turned off, so an argument that is not JSON becomes a discarded value
  // and fails the test's is_object check with its text instead of throwing here. Calls without
  // arguments are dropped and do not count towards the size.
  std::vector<nlohmann::json> userProperties() {
    std::vector<nlohmann::json> sent;
    for (const auto& call : host().callsOf("trackUserSet")) {
      if (!call.args.empty()) sent.push_back(nlohmann::json::parse(engine::hostArgText(call.args[0]), nullptr, false));
    }
    return sent;
  }
};

TEST_F(RemoteConfigPropertyTest, TheAppliedListIsSentAsRcMusiclist) {
  struct Case {
    std::string answer;
    std::string startsWith;  // the property's value
  };
  // The three cases cover an answer that carries a list, an empty answer and an empty JSON object.
  // The two answers without a list must still send a property, with a different start for each.
  const std::string order = "US_remote,US004,US010,US009";
  for (const Case& c : {Case{nlohmann::json{{"rc_musiclist_142", order}}.dump(), order}, Case{"", "defaultUS"},
                        Case{"{}", "firebase_US"}}) {
    SCOPED_TRACE(c.answer);
    host().clearCalls();
    // The same RemoteConfig instance serves the whole loop, so has_remote is cleared before each
    // parse to keep one case from marking the next. Clearing the recorded calls likewise makes the
    // count of one below belong to this case alone.
    RemoteConfig::Instance()->has_remote = false;
    RemoteConfig::Instance()->ParseRemoteStr(c.answer);
    const auto sent = userProperties();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].is_object()) << sent[0].dump();
    ASSERT_TRUE(sent[0].contains("rc_musiclist")) << sent[0].dump();
    // Compares the start of the value, so whatever follows the expected order does not matter
    // here.
    EXPECT_TRUE(sent[0]["rc_musiclist"].get<std::string>().starts_with(c.startsWith)) << sent[0].dump();
  }
}

}  // namespace
}  // namespace platform_testing
