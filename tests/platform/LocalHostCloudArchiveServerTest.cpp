/*
 * Exercises a simulated cloud archive that keeps all its items as one JSON text under a single
 * preference key. The tests get the server from Instance and call StartServer, which loads the
 * stored text into Cloud and copies it to Cache. They then set, get or sync items and compare the
 * state in memory with what a separately opened prefs.db holds. The Modify flag links the two
 * sides: the automatic sync writes only while it is set, and a write clears it.
 */
#include "platform/LocalHostCloudArchiveServer.h"

#include "support/CoreFixture.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace platform_testing {
namespace {

using Quenor::ArchiveKeyInfo;
using Quenor::CloudArchiveGetDateResult;
using Quenor::CloudArchiveGetKeysResult;
using Quenor::LocalHostCloudArchiveServer;

constexpr std::string_view kKey = LocalHostCloudArchiveServer::KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY;

// The World keeps its preferences in a temp data folder, as the game does in DATA_DIR.
class LocalArchiveTest : public core_testing::CoreFixture {
 protected:
  // The folder is set before a test body can start the server, so loading and saving stay inside
  // the temp folder.
  LocalArchiveTest() { world().setDataDir(data_.path()); }

  // May be called repeatedly in one test: it restarts the same instance, which then reads the
  // preference text afresh.
  LocalHostCloudArchiveServer& started(float autoSync = 30.0f) {
    LocalHostCloudArchiveServer* server = LocalHostCloudArchiveServer::Instance();
    EXPECT_NE(server, nullptr);
    server->StartServer(autoSync);
    return *server;
  }

  // The result is returned right after GetData, so the callback has to run before that call ends.
  // If none came, the "unset" and -1 values would show up in the comparison.
  CloudArchiveGetDateResult get(const LocalHostCloudArchiveServer& server, const std::string& key) {
    CloudArchiveGetDateResult answer{"unset", -1, "unset"};
    bool failed = false;
    server.GetData(
        key, [&](const CloudArchiveGetDateResult& r) { answer = r; }, [&](const std::string&) { failed = true; });
    EXPECT_FALSE(failed);
    return answer;
  }

  // What another process would read from the same file.
  std::string storedText() const { return engine::PreferenceStore::open(data_.path() / "prefs.db").getString(kKey); }

  testing_support::TempDir data_;  // outlives the World that writes there
};

TEST_F(LocalArchiveTest, ItsObjectIsMadeOnceAndKeptAcrossSceneLoads) {
  LocalHostCloudArchiveServer* server = LocalHostCloudArchiveServer::Instance();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->object().name(), "本地云存档模拟");
  EXPECT_EQ(LocalHostCloudArchiveServer::Instance(), server);
  EXPECT_EQ(server->AutoSyncTime, 30.0f) << "from construction";
  EXPECT_FALSE(server->IsRunning);

  world().registerScene("Next", [](engine::World&, engine::Scene&) {});
  world().loadScene("Next");
  frame();
  EXPECT_EQ(LocalHostCloudArchiveServer::Instance(), server);
}

TEST_F(LocalArchiveTest, StartServerSetsTheAutoSyncTimeAndState) {
  // Zero and negative times fall back to 5 seconds, while 12.5 is taken as given.
  const struct {
    float given;
    float used;
  } cases[] = {{30.0f, 30.0f}, {12.5f, 12.5f}, {0.0f, 5.0f}, {-3.0f, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    LocalHostCloudArchiveServer& server = started(c.given);
    EXPECT_EQ(server.AutoSyncTime, c.used);
    EXPECT_TRUE(server.IsRunning);
    EXPECT_FALSE(server.Modify);
    EXPECT_EQ(server.CurrentTime, 0.0f);
  }
}

TEST_F(LocalArchiveTest, SetDataWritesThroughToThePreferenceFile) {
  LocalHostCloudArchiveServer& server = started();
  // Set by hand so that finding it false afterwards shows that SetData cleared it.
  server.Modify = true;
  server.SetData("slot1", 3, "{\"coins\":120}");
  server.SetData("进度", 7, "第二关");
  server.SetData("slot1", 4, "{\"coins\":150}");  // replaces
  EXPECT_FALSE(server.Modify);

  // Comparing parsed JSON keeps key order and spacing out of the test. Three calls leave two
  // items, with slot1 at version 4.
  const nlohmann::json stored = nlohmann::json::parse(storedText());
  EXPECT_EQ(stored, nlohmann::json::parse(R"({
    "slot1": {"Key": "slot1", "Version": 4, "Content": "{\"coins\":150}"},
    "进度": {"Key": "进度", "Version": 7, "Content": "第二关"}})"));
}

TEST_F(LocalArchiveTest, ANewProcessReadsBackWhatWasSet) {
  started().SetData("slot1", 9, "saved content");

  // A later launch: a fresh World over the same data folder.
  quit();
  engine::World later;
  later.setDataDir(data_.path());
  // Instance takes no World argument, so the later World has to be made current before it is
  // called.
  core::GameContext::Scope context(later);
  LocalHostCloudArchiveServer* server = LocalHostCloudArchiveServer::Instance();
  ASSERT_NE(server, nullptr);
  server->StartServer(30.0f);

  EXPECT_EQ(get(*server, "slot1"), (CloudArchiveGetDateResult{"slot1", 9, "saved content"}));
  EXPECT_EQ(server->Cache.Data, server->Cloud.Data) << "the cache is a copy taken at start";
  CloudArchiveGetKeysResult keys;
  server->GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
  EXPECT_EQ(keys.KeyVersion, (std::vector<ArchiveKeyInfo>{{"slot1", 9}}));
}

TEST_F(LocalArchiveTest, AMissingKeyAnswersVersionZeroAndEmptyContent) {
  LocalHostCloudArchiveServer& server = started();
  // An unknown key is not a failure: the success callback answers with the key itself, version 0
  // and empty content.
  EXPECT_EQ(get(server, "nothing"), (CloudArchiveGetDateResult{"nothing", 0, ""}));
  server.GetData("nothing", nullptr, nullptr);  // no callback: nothing to call
}

TEST_F(LocalArchiveTest, UnreadableStoredTextGivesAnEmptyArchive) {
  // Blank text counts as an empty archive and logs nothing, whereas broken JSON, a non-object root
  // or a bad item logs a warning. In the fifth row "a" is dropped for its textual version and "b"
  // is kept without Content, giving one item.
  const struct {
    const char* stored;
    size_t items;
    bool logged;
  } cases[] = {
      {"", 0, false},
      {"   \n", 0, false},
      {"{not json", 0, true},
      {"[1,2]", 0, true},
      {R"({"a": {"Key": "a", "Version": "two", "Content": "x"}, "b": {"Key": "b", "Version": 2}})", 1, true},
      {R"({"a": 5})", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      engine::PreferenceStore direct = engine::PreferenceStore::open(data_.path() / "prefs.db");
      direct.setString(kKey, c.stored);
    }
    // Created before the server starts, because the warnings come from loading.
    engine::log::Capture lines(engine::log::Level::Warn);
    // Each pass must also discard the items of the previous one: the fifth row leaves one item and
    // the sixth expects none.
    LocalHostCloudArchiveServer& server = started();
    EXPECT_EQ(server.Cloud.Data.size(), c.items);
    EXPECT_EQ(!lines.lines().empty(), c.logged);
  }
}

TEST_F(LocalArchiveTest, AMixedArchiveKeepsItsGoodItems) {
  {
    engine::PreferenceStore direct = engine::PreferenceStore::open(data_.path() / "prefs.db");
    direct.setString(kKey, R"({"bad": {"Version": "two"}, "good": {"Key": "good", "Version": 2}})");
  }
  engine::log::Capture quiet(engine::log::Level::Warn);
  LocalHostCloudArchiveServer& server = started();
  // A missing Content reads as empty text and the item keeps its version 2. The dropped item
  // answers exactly like a key that was never stored.
  EXPECT_EQ(get(server, "good"), (CloudArchiveGetDateResult{"good", 2, ""}));
  EXPECT_EQ(get(server, "bad"), (CloudArchiveGetDateResult{"bad", 0, ""}));
}

TEST_F(LocalArchiveTest, UploadSyncWritesAtOnceAndTheAutoSyncOnlyWhenModified) {
  LocalHostCloudArchiveServer& server = started();
  // Writing to Cloud directly goes round SetData, so neither the file nor Modify changes until the
  // test asks for it.
  server.Cloud.Data["held"] = {"held", 1, "in memory only"};

  server.TryAutoUploadSync();
  EXPECT_EQ(storedText(), "") << "nothing was marked modified";

  server.Modify = true;
  server.TryAutoUploadSync();
  EXPECT_FALSE(server.Modify);
  EXPECT_NE(storedText().find("in memory only"), std::string::npos);

  // Modify is false at this point, so the new text reaching the file shows that UploadSync writes
  // without looking at the flag.
  server.Cloud.Data["held"].Content = "changed";
  server.UploadSync();
  EXPECT_NE(storedText().find("changed"), std::string::npos);
  EXPECT_FALSE(server.Modify);
}

}  // namespace
}  // namespace platform_testing
