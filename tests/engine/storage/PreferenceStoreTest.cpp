#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cmath>
#include <fstream>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / "prefs.db"; }

  // Runs one statement on the store's file behind its back, as a damaged install would.
  void tamper(const char* sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  testing_support::TempDir dir_;
};

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheCallersDefault) {
  auto store = PreferenceStore::open(file());
  EXPECT_TRUE(store.persistent());
  EXPECT_FALSE(store.has("isVibration"));
  EXPECT_EQ(store.getInt("isVibration", 1), 1);
  EXPECT_EQ(store.getFloat("alignment", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("userLanguage", "NoSet"), "NoSet");
}

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
  {
    auto store = PreferenceStore::open(file());
    store.setInt("play_num", 5);
    store.setFloat("rlspeed", 0.5f);
    store.setString("userLanguage", "中文");
    store.setInt("play_num", 6);  // overwrites the one entry
  }
  auto store = PreferenceStore::open(file());
  EXPECT_EQ(store.getInt("play_num"), 6);
  EXPECT_EQ(store.getFloat("rlspeed"), 0.5f);
  EXPECT_EQ(store.getString("userLanguage"), "中文");
}

TEST_F(PreferenceStoreTest, AValueReadAsAnotherKindGivesTheDefault) {
  auto store = PreferenceStore::inMemory();
  store.setInt("i", 7);
  store.setFloat("f", 1.5f);
  store.setString("s", "12");
  EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.getString("i", "d"), "d");
  EXPECT_EQ(store.getInt("f", -1), -1);
  EXPECT_EQ(store.getString("f", "d"), "d");
  EXPECT_EQ(store.getInt("s", -1), -1);
  EXPECT_EQ(store.getFloat("s", -1.0f), -1.0f);
  EXPECT_TRUE(store.has("s"));

  // Setting another kind replaces the old value and its kind.
  store.setString("i", "now text");
  EXPECT_EQ(store.getInt("i", -1), -1);
  EXPECT_EQ(store.getString("i"), "now text");
}

TEST_F(PreferenceStoreTest, KeepsEdgeValuesExactly) {
  auto store = PreferenceStore::open(file());
  store.setInt("min", std::numeric_limits<int>::min());
  store.setInt("max", std::numeric_limits<int>::max());
  store.setFloat("negzero", -0.0f);
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
  store.setString("empty", "");
  store.setString("nul", std::string_view("a\0b", 3));
  const std::string quoted = "'); DROP TABLE prefs; --";
  store.setString(quoted, quoted);

  EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_TRUE(std::signbit(store.getFloat("negzero", 1.0f)));
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
  EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(store.has("empty"));
  EXPECT_EQ(store.getString("empty", "default"), "");
  EXPECT_EQ(store.getString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(store.getString(quoted), quoted);
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());  // the table is still there
}

TEST_F(PreferenceStoreTest, RemovesOneKeyOrAll) {
  auto store = PreferenceStore::open(file());
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.remove("a");
  store.remove("never-set");
  EXPECT_FALSE(store.has("a"));
  EXPECT_EQ(store.getInt("a", -1), -1);
  EXPECT_EQ(store.getInt("b"), 2);
  store.removeAll();
  EXPECT_FALSE(store.has("b"));
  store.save();

  auto reopened = PreferenceStore::open(file());
  EXPECT_FALSE(reopened.has("b"));
}

TEST_F(PreferenceStoreTest, ASetThatReturnedSurvivesSigkill) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = PreferenceStore::open(file());
    // Report every completed set; the parent kills us at an arbitrary point after that.
    for (int i = 0;; ++i) {
      store.setInt("counter", i);
      store.setString("text", std::to_string(i));
      if (write(ready[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(ready[1]);
  int status = 0;
  {
    // Whatever the assertions below do, the child does not outlive the test.
    struct Killer {
      pid_t child;
      int* status;
      ~Killer() {
        kill(child, SIGKILL);
        waitpid(child, status, 0);
      }
    } killer{child, &status};
    int confirmed = -1;
    for (int n = 0; n < 20; ++n)
      ASSERT_EQ(read(ready[0], &confirmed, sizeof confirmed), static_cast<ssize_t>(sizeof confirmed));
  }
  close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PreferenceStore::open(file());
  ASSERT_TRUE(store.persistent());
  // The child may have finished more sets than it reported, never fewer.
  const int counter = store.getInt("counter", -1);
  EXPECT_GE(counter, 19);
  const std::string text = store.getString("text");
  EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text;
}

TEST_F(PreferenceStoreTest, AnUnusableFileFallsBackToMemoryAndSaysSo) {
  std::ofstream(dir_.path() / "corrupt.db") << std::string(4096, 'x');
  std::ofstream(dir_.path() / "a-file") << "in the way";
  const std::filesystem::path cases[] = {
      dir_.path() / "corrupt.db",
      dir_.path() / "a-file" / "prefs.db",  // the folder cannot be made
  };
  for (const auto& path : cases) {
    log::Capture capture;
    auto store = PreferenceStore::open(path);
    EXPECT_FALSE(store.persistent()) << path;
    EXPECT_TRUE(capture.contains("kept in memory", "prefs")) << path;
    store.setInt("k", 3);  // the game keeps running on the stand-in
    EXPECT_EQ(store.getInt("k"), 3);
  }
}

TEST_F(PreferenceStoreTest, ADamagedValueGivesTheDefault) {
  { PreferenceStore::open(file()).setInt("coins", 10); }
  tamper("UPDATE prefs SET value = 'lots' WHERE key = 'coins'");
  tamper("INSERT INTO prefs (key, kind, value) VALUES ('huge', 0, 1099511627776)");
  log::Capture capture;
  auto store = PreferenceStore::open(file());
  EXPECT_EQ(store.getInt("coins", -1), -1);
  EXPECT_EQ(store.getInt("huge", -1), -1);
  EXPECT_TRUE(capture.contains("damaged"));
  EXPECT_TRUE(capture.contains("out of range"));
}

TEST_F(PreferenceStoreTest, InMemoryStoresKeepNothing) {
  {
    auto store = PreferenceStore::inMemory();
    EXPECT_FALSE(store.persistent());
    store.setInt("k", 1);
    EXPECT_EQ(store.getInt("k"), 1);
  }
  EXPECT_FALSE(PreferenceStore::inMemory().has("k"));
}

}  // namespace
}  // namespace engine
