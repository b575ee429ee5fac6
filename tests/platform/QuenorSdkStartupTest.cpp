/*
 * Checks how the facade starts and what its static calls answer before, after or without a start.
 * The channel setting decides which class is looked up by name, and DemoSdk steps in when that
 * gives no usable channel. Settings and debug files have to be in place before start(), which acts
 * on them, so the table rows that start a facade call restart() first, then set up, then start.
 * Where a test needs a channel class that the build lacks, it registers its own under that name.
 * Many checks count log lines, and restart() clears the log so that the counts belong to one row.
 */
#include "QuenorSdkFixture.h"

#include "platform/AppConfig.h"
#include "platform/CommonTool.h"
#include "platform/DemoSdk.h"
#include "platform/LocalHostCloudArchiveServer.h"
#include "platform/SdkTypes.h"
#include "platform/ZorGoogleSdk.h"

#include "engine/host/HostMessages.h"
#include "engine/scene/World.h"

#include <fstream>
#include <optional>

namespace platform_testing {
namespace {

using Quenor::QuenorSdk;

// A class that can be made by name but is no channel.
class NotAChannel : public Quenor::SdkObject {};

// A channel that reports the overseas Huawei store.
class SeaStoreChannel : public Quenor::DemoSdk {
 public:
  // The rest comes from DemoSdk, so the reported store is the one difference from the fallback
  // channel.
  Quenor::ChannelName GetChannelName() override { return Quenor::ChannelName::HuaWei_Sea; }
};

class QuenorSdkStartupTest : public SdkFixture {};

// A row ends in one of three ways: the class is made, the channel has no class bound to it, or the
// bound class does not exist. The last two both end in DemoSdk but log different errors.
TEST_F(QuenorSdkStartupTest, StartsTheChannelOfTheBuild) {
  enum class Made { Google, Demo };
  struct Case {
    std::string channel;
    Made made;
    bool localArchive;
    std::string classLine;  // "" when none is expected
    std::string errorLine;  // "" when none is expected
  };
  const std::vector<Case> cases = {
      {"ZorGoogle", Made::Google, true, "[QUENOR_TAMREL_TOOL] 构建sdk实例 Quenor.ZorGoogleSdk", ""},
      {"Unknown", Made::Demo, true, "", "未绑定SDK Class Channel:Unknown 采用默认实现：DemoSdk"},
      {"Google", Made::Demo, true, "", "未绑定SDK Class Channel:Google 采用默认实现：DemoSdk"},
      {"Oppo_ASC", Made::Demo, true, "", "未绑定SDK Class Channel:Oppo_ASC 采用默认实现：DemoSdk"},
      // A row whose class this build lacks.
      {"Tov", Made::Demo, true, "", "SDK Class Quenor.TovSdk 不存在 Channel:Tov 采用默认实现：DemoSdk"},
      // A row with its own cloud save: no local archive.
      {"WeChat_QelSDK", Made::Demo, false, "", "SDK Class Quenor.WXQelSDK 不存在 Channel:WeChat_QelSDK 采用默认实现：DemoSdk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    restart();
    // Comes after restart(), since the setting lives in the World, and before start(), which picks
    // the class from it.
    useChannel(c.channel);
    QuenorSdk& sdk = start();
    EXPECT_EQ(linesWith("[QuenorSdk] Channel:" + c.channel).size(), 1u);
    if (!c.classLine.empty()) {
      EXPECT_EQ(linesWith(c.classLine).size(), 1u);
    }
    if (!c.errorLine.empty()) {
      const auto errors = linesWith(c.errorLine);
      ASSERT_EQ(errors.size(), 1u);
    }
    ASSERT_NE(sdk.ChannelObject(), nullptr);
    if (c.made == Made::Google) {
      EXPECT_NE(dynamic_cast<Quenor::ZorGoogleSdk*>(sdk.ChannelObject()), nullptr);
      EXPECT_EQ(linesWith("[ZorGoogleSdk] OnCreate Done!").size(), 1u);
      // Of the two channels made here, the Google one has the object for the host's callbacks in
      // the World and DemoSdk does not.
      EXPECT_NE(world().findObject(engine::kHostCallbackObject), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<Quenor::DemoSdk*>(sdk.ChannelObject()), nullptr);
      EXPECT_EQ(world().findObject(engine::kHostCallbackObject), nullptr);
    }
    auto* archive = world().findFirst<Quenor::LocalHostCloudArchiveServer>();
    // Counts an archive that exists but is not running as no local archive.
    EXPECT_EQ(archive != nullptr && archive->IsRunning, c.localArchive);
    // The check above does not end the test, so the pointer is tested again before use.
    if (archive && c.localArchive) {
      EXPECT_FLOAT_EQ(archive->AutoSyncTime, 30.0f);
    }
    EXPECT_EQ(QuenorSdk::UseLocalHostCloudArchiveServer(), c.localArchive);
  }
}

TEST_F(QuenorSdkStartupTest, AClassThatIsNoChannelFallsBackToDemo) {
  // Gives the Tov channel a class that can be made but is not a BaseSdk. Making it succeeds and
  // the conversion fails, which is why both the line about building it and the error are expected.
  const Quenor::SdkTypes::Registration notAChannel("Quenor.TovSdk", [] { return std::make_unique<NotAChannel>(); });
  useChannel("Tov");
  QuenorSdk& sdk = start();
  EXPECT_EQ(linesWith("[QUENOR_TAMREL_TOOL] 构建sdk实例 Quenor.TovSdk").size(), 1u);
  EXPECT_EQ(linesWith("SDK Class Quenor.TovSdk 不是BaseSdk Channel:Tov 采用默认实现：DemoSdk").size(), 1u);
  EXPECT_NE(dynamic_cast<Quenor::DemoSdk*>(sdk.ChannelObject()), nullptr);
}

TEST_F(QuenorSdkStartupTest, ReadingInstanceTwiceMakesOneFacadeAndStartsItOnce) {
  QuenorSdk* first = QuenorSdk::Instance();
  QuenorSdk* second = QuenorSdk::Instance();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(QuenorSdk::HasInstance());
  int holders = 0;
  // Counts holders by name, so a second facade would be noticed even if Instance() kept returning
  // the first.
  world().forEachObject([&](engine::SceneObject& object) { holders += object.name() == "QuenorSdk" ? 1 : 0; });
  EXPECT_EQ(holders, 1);
  EXPECT_EQ(linesWith("[QuenorSdk] Channel:").size(), 1u);
  EXPECT_EQ(linesWith("[ZorGoogleSdk] OnCreate").size(), 2u);  // "OnCreate" and "OnCreate Done!"
  // It survives scene loads.
  EXPECT_EQ(&first->object().scene(), &world().persistentScene());

  QuenorSdk::SetInstanceNull();
  EXPECT_FALSE(QuenorSdk::HasInstance());
  EXPECT_NE(QuenorSdk::Instance(), first);  // a second facade, started again
  // The log was not cleared, so the second start adds its channel line to the first one.
  EXPECT_EQ(linesWith("[QuenorSdk] Channel:").size(), 2u);
}

TEST_F(QuenorSdkStartupTest, NoWorldNoFacade) {
  // From here on no World is current, so Instance() has nowhere to make a facade and answers null.
  quit();
  EXPECT_EQ(QuenorSdk::Instance(), nullptr);
  EXPECT_FALSE(QuenorSdk::HasInstance());
  // Operations answer their defaults without a facade.
  std::optional<std::string> remote;
  QuenorSdk::RequestRemoteConfig([&](const std::string& text) { remote = text; }, 3);
  // The callback has run inside the request; with no World there are no frames to wait for.
  EXPECT_EQ(remote, "");
  EXPECT_FALSE(QuenorSdk::GetVideoFlag());
  EXPECT_EQ(QuenorSdk::GetChannelName(), Quenor::ChannelName::Unknown);
  EXPECT_EQ(QuenorSdk::GetNetworkType(), Quenor::NetworkType::UnKnown);
  // The default differs by operation: StopRecord() answers true where GetVideoFlag() answers
  // false.
  EXPECT_TRUE(QuenorSdk::StopRecord());
  EXPECT_NE(QuenorSdk::CreateWXGameClubButton(0, 0, 1, 1, ""), nullptr);
  int failed = 0;
  QuenorSdk::OpenCustomerService(nullptr, [&] { ++failed; });
  // The two messages differ, "no support" here and "not support" below, and are compared exactly.
  // Each match adds 1, which with the customer service failure makes 3.
  QuenorSdk::GetWxGameClubData({}, nullptr, [&](const std::string& e) { failed += e == "no support" ? 1 : 0; });
  QuenorSdk::UploadShareTask("t", "u", std::nullopt, nullptr, [&](const std::string& e) { failed += e == "not support" ? 1 : 0; });
  EXPECT_EQ(failed, 3);
}

// The switch turns on when a debug file is found on android, in either of two places; on desktop
// the files are ignored.
TEST_F(QuenorSdkStartupTest, DebugSwitch) {
  struct Case {
    std::string name;
    std::string platform;
    bool fileFourUp;
    bool fileInDataDir;
    bool on;
  };
  const std::vector<Case> cases = {
      {"android, file four levels up", "android", true, false, true},
      {"android, file in the data directory", "android", false, true, true},
      {"android, no file", "android", false, false, false},
      {"desktop, both files", "desktop", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    setSettings({{"sdk", {{"platform", c.platform}}}});
    // fourUp() is the storage folder: from files up through com.lanebeat, data and Android. The
    // temporary stream closes at the end of the statement, so the file is complete before start().
    // Each row has its own temp directory, so files of earlier rows are gone.
    if (c.fileFourUp) std::ofstream(fourUp() / "quenorsdk_debug.bin") << "1";
    if (c.fileInDataDir) std::ofstream(dataDir() / "quenorsdk_debug.bin") << "1";
    start();
    EXPECT_EQ(QuenorSdk::LOG_MODE, c.on);
    EXPECT_EQ(linesWith("发现quenorsdk_debug.bin or quenorsdk_debug.txt 开启动态调试模式").size(), c.on ? 1u : 0u);
    // The channel and class lines come whatever the switch says.
    EXPECT_EQ(linesWith("[QuenorSdk] Channel:ZorGoogle").size(), 1u);
    EXPECT_EQ(linesWith("构建sdk实例 Quenor.ZorGoogleSdk").size(), 1u);
    // The local archive's line goes out before the switch is tested, so never at start-up.
    EXPECT_TRUE(linesWith("不支持云存档功能改用本地云存档服务器").empty());
    // Debug lines of the channel's start appear only with the switch on.
    EXPECT_EQ(linesWith("[QUENOR_TAMREL] [ZorGoogleSdk] create (ondsdk_callback)").size(), c.on ? 1u : 0u);
    // Shows that the switch also governs debug lines written after start-up.
    QuenorSdk::Log("probe");
    EXPECT_EQ(linesWith("[QUENOR_TAMREL] probe").size(), c.on ? 1u : 0u);
    QuenorSdk::ResetClassState();
  }
}

TEST_F(QuenorSdkStartupTest, VersionCode) {
  struct Case {
    std::string channel;
    std::string expected;
  };
  // The parts are version, build date, channel tag and build type. Just the tag changes between
  // rows, and a channel without one of its own gets "unknown".
  const std::vector<Case> cases = {
      {"ZorGoogle", "1.0.0.230830_g2_release"},
      {"WeChat_QelSDK", "1.0.0.230830_w3_release"},
      {"Douyin_QelSDK_IOS", "1.0.0.230830_di2_release"},
      {"Google", "1.0.0.230830_unknown_release"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // Neither restart() nor start() is needed: the version code follows the setting at the time of
    // the call.
    useChannel(c.channel);
    EXPECT_EQ(QuenorSdk::GetVersionCode(), c.expected);
  }
  QuenorSdk::LOG_MODE = true;
  useChannel("ZorGoogle");
  (void)QuenorSdk::GetVersionCode();
  EXPECT_EQ(linesWith("[QUENOR_TAMREL] [SDK调用成功] GetVersionCode result：1.0.0.230830_g2_release").size(), 1u);
}

TEST_F(QuenorSdkStartupTest, BuildConfiguration) {
  // A new asset built in code, without reading a file; its values are also what the later
  // fallbacks return.
  const Quenor::AppConfigAsset blank;
  EXPECT_EQ(blank.CHANNEL, Quenor::AppChannel::Tov);
  EXPECT_EQ(blank.VERSION, "1.0.0");
  EXPECT_EQ(blank.BUILD_TYPE, Quenor::BuildType::Release);
  EXPECT_EQ(blank.BUILD_DATE_TIME, "230830");
  EXPECT_EQ(blank.KUAISHOU_GE_VERSION, 1);
  EXPECT_FALSE(blank.WX_GE_IS_ON);

  // The built asset names this build's channel; the setting overrides it.
  setSettings({{"sdk", {{"channel", nullptr}}}});
  // The null setting takes the fixture's channel out of play, so this value comes from the built
  // asset although it is the same one.
  EXPECT_EQ(Quenor::AppConfig::CHANNEL(), Quenor::AppChannel::ZorGoogle);
  useChannel("Bilibili_QelSDK");
  EXPECT_EQ(Quenor::AppConfig::CHANNEL(), Quenor::AppChannel::Bilibili_QelSDK);
  EXPECT_EQ(QuenorSdk::Channel(), Quenor::AppChannel::Bilibili_QelSDK);
  useChannel("NoSuchChannel");
  // A name that matches no channel is logged, and the built asset's channel is used instead of the
  // previous setting.
  EXPECT_EQ(Quenor::AppConfig::CHANNEL(), Quenor::AppChannel::ZorGoogle);
  EXPECT_EQ(linesWith("sdk.channel \"NoSuchChannel\" names no channel").size(), 1u);

  // Fields of the wrong kind keep their new-asset values; numbers stand for enumerations too.
  const auto read = Quenor::AppConfigAsset::FromJson(
      {{"CHANNEL", 11}, {"VERSION", 2}, {"BUILD_TYPE", "Beta"}, {"WX_GE_VERSION", "x"}, {"KUAISHOU_GE_IS_ON", false}});
  // 11 is taken as the number of a channel, while VERSION given as a number and WX_GE_VERSION
  // given as text are of the wrong kind and stay at 1.0.0 and 1.
  EXPECT_EQ(read.CHANNEL, Quenor::AppChannel::ZorGoogle);
  EXPECT_EQ(read.VERSION, "1.0.0");
  EXPECT_EQ(read.BUILD_TYPE, Quenor::BuildType::Beta);
  EXPECT_EQ(read.WX_GE_VERSION, 1);
  EXPECT_FALSE(read.KUAISHOU_GE_IS_ON);
  // A number that stands for no channel gives the default, not an enumeration value out of range.
  EXPECT_EQ(Quenor::AppConfigAsset::FromJson({{"CHANNEL", 99}}).CHANNEL, Quenor::AppChannel::Tov);

  // A missing asset: logged, and the readers answer the new-asset values.
  setSettings({{"resources", {{"roots", nlohmann::json::array({dataDir().string()})}}}});
  // The only resource root is now the test's data directory, which holds no asset. The asset read
  // earlier in this test is not handed out again.
  EXPECT_EQ(Quenor::AppConfigAsset::Instance(), nullptr);
  EXPECT_EQ(Quenor::AppConfig::VERSION(), "1.0.0");
  EXPECT_FALSE(linesWith("the build configuration QuenorTamrelTool_AppConfig is missing").empty());
}

TEST_F(QuenorSdkStartupTest, OverseasBuild) {
  struct Case {
    std::string channel;
    bool startFacade;
    bool expected;
  };
  // Registered for the whole table, but a channel object comes into being just in the row that
  // starts the facade.
  const Quenor::SdkTypes::Registration seaStore("Quenor.TovSdk", [] { return std::make_unique<SeaStoreChannel>(); });
  // The first three rows are overseas by their channel setting alone. Tov shows the second way: it
  // turns overseas once a started channel object reports such a store.
  const std::vector<Case> cases = {
      {"ZorGoogle", false, true},      {"Google", false, true}, {"IOS_VWEP_Sea", false, true},
      {"Tov", false, false},           // no channel object yet
      {"Tov", true, true},             // its channel reports the overseas Huawei store
      {"WeChat_QelSDK", false, false}, {"Unknown", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + (c.startFacade ? " started" : ""));
    restart();
    useChannel(c.channel);
    if (c.startFacade) start();
    // Set after start(), which works out the switch for itself, so that the flag line below is
    // written.
    QuenorSdk::LOG_MODE = true;
    EXPECT_EQ(Quenor::CommonTool::IsSeaApp(), c.expected);
    EXPECT_EQ(QuenorSdk::HasInstance(), c.startFacade);  // asking never makes the facade
    EXPECT_EQ(linesWith(std::string("[CommonTool] IsSeaApp flag = ") + (c.expected ? "True" : "False")).size(), 1u);
    QuenorSdk::ResetClassState();
  }
}

TEST_F(QuenorSdkStartupTest, ClassesByName) {
  // Class lookup works by name alone; this test never starts the facade.
  EXPECT_NE(QuenorSdk::GetTypeByFullName("Quenor.ZorGoogleSdk"), nullptr);
  // The name has no class here because this test registers none for it.
  EXPECT_EQ(QuenorSdk::GetTypeByFullName("Quenor.TovSdk"), nullptr);
  EXPECT_NE(QuenorSdk::CreateInstance<Quenor::BaseSdk>("Quenor.DemoSdk"), nullptr);
  // DemoSdk can be made but is not a ZorGoogleSdk, so the caller gets null and the log names both
  // classes.
  EXPECT_EQ(QuenorSdk::CreateInstance<Quenor::ZorGoogleSdk>("Quenor.DemoSdk"), nullptr);
  EXPECT_EQ(linesWith("Quenor.DemoSdk 不可转为 ZorGoogleSdk,请检查是否引入Quenor.DemoSdk").size(), 1u);
  EXPECT_EQ(QuenorSdk::CreateInstance<Quenor::BaseSdk>("Quenor.Nothing"), nullptr);
}

TEST_F(QuenorSdkStartupTest, StaticEventsRaiseOncePerSubscriber) {
  int paused = 0, begun = 0, ended = 0;
  // Adding 1 for true and 100 for false lets one sum show both how many handlers ran and with what
  // value.
  const auto a = QuenorSdk::OnIOSPauseGameEvent.Add([&](bool p) { paused += p ? 1 : 100; });
  QuenorSdk::OnIOSPauseGameEvent.Add([&](bool p) { paused += p ? 1 : 100; });
  QuenorSdk::OnCloudArchiveSyncBeginEvent.Add([&] { ++begun; });
  QuenorSdk::InvokeIOSPauseEvent(true);
  // Takes away the first handler by the token that Add() returned; the second one stays.
  QuenorSdk::OnIOSPauseGameEvent.Remove(a);
  QuenorSdk::InvokeIOSPauseEvent(false);
  QuenorSdk::InvokeOnCloudArchiveSyncBegin();
  QuenorSdk::InvokeOnCloudArchiveSyncEnd();  // no subscribers: nothing
  // True reached two handlers, which gives 2, and false reached the one that was left, which adds
  // 100.
  EXPECT_EQ(paused, 102);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace platform_testing
