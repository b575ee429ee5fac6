/*
 * Checks that the preference store keeps what it was given, on disk and across reopening, and that
 * it keeps working when the disk lets it down. Most tests write through one store, let it go out
 * of scope and read the same file through a new one, so the values must have reached the file.
 * Others kill the writing process, damage the file or take away write access. In those cases the
 * store has to fall back to defaults or to memory, and say so in the log.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own folder and no store
// file.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / "prefs.db"; }

  // Runs one statement on the store's file behind its back, as a damaged install would.
  void tamper(const char* sql) const {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function, not the calling test, which then goes on with the
    // file as it was.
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
    // The inner scope closes the store before the file is opened again. There is no call to
    // save(), so setting a value must be enough to keep it.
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
  // The text looks like a number on purpose: getInt() must go by the stored kind and not parse it.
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
  // -0.0f compares equal to 0.0f and NaN does not equal itself, so both are checked below by their
  // properties and not with EXPECT_EQ.
  store.setFloat("negzero", -0.0f);
  store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("tiny", std::numeric_limits<float>::denorm_min());
  store.setString("empty", "");
  // The explicit length keeps the zero byte and the 'b' after it; a plain C string would end at
  // "a".
  store.setString("nul", std::string_view("a\0b", 3));
  // Used as both key and value. If it were pasted into the SQL text instead of bound to it, the
  // quote would end the string and the rest would run as a statement.
  const std::string quoted = "'); DROP TABLE prefs; --";
  store.setString(quoted, quoted);

  EXPECT_EQ(store.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_TRUE(std::signbit(store.getFloat("negzero", 1.0f)));
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
  EXPECT_EQ(store.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(store.has("empty"));
  // The default differs from the stored value, so a stored empty string can be told from an absent
  // key.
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
  // Removing a key that was never set must do nothing, and must leave the other entries alone.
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
    // Each process closes the pipe end it does not use.
    close(ready[0]);
    auto store = PreferenceStore::open(file());
    // Report every completed set; the parent kills us at an arbitrary point after that.
    for (int i = 0;; ++i) {
      // The order matters for the last check: the counter is written before the text, so the text
      // can lag behind by one but never lead.
      store.setInt("counter", i);
      store.setString("text", std::to_string(i));
      if (write(ready[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // With the parent's copy of the write end closed, read() returns 0 if the child dies early.
  // Otherwise it would wait forever.
  close(ready[1]);
  int status = 0;
  {
    // Whatever the assertions below do, the child does not outlive the test.
    struct Killer {
      pid_t child;
      int* status;
      // Runs on a failed ASSERT as well as on the normal way out. waitpid() also fills in the
      // status that is checked after this scope.
      ~Killer() {
        kill(child, SIGKILL);
        waitpid(child, status, 0);
      }
    } killer{child, &status};
    int confirmed = -1;
    // The child reports 0, 1, 2 and so on, so after 20 reads the last confirmed value is 19.
    for (int n = 0; n < 20; ++n)
      ASSERT_EQ(read(ready[0], &confirmed, sizeof confirmed), static_cast<ssize_t>(sizeof confirmed));
  }
  // Closed only after the child is gone. Closing it sooner could end the child with SIGPIPE
  // instead of SIGKILL.
  close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PreferenceStore::open(file());
  ASSERT_TRUE(store.persistent());
  // The child may have finished more sets than it reported, never fewer.
  const int counter = store.getInt("counter", -1);
  EXPECT_GE(counter, 19);
  const std::string text = store.getString("text");
  // A kill between the two sets leaves a new counter with the text of the round before, for
  // example 57 and "56".
  EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1)) << text;
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeFallsBackToMemoryAndSaysSo) {
  // A plain file stands where a folder is needed, so making the folder fails even for root, which
  // permissions would not stop.
  std::ofstream(dir_.path() / "a-file") << "in the way";
  log::Capture capture;
  auto store = PreferenceStore::open(dir_.path() / "a-file" / "prefs.db");
  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(capture.contains("kept in memory", "prefs"));
  store.setInt("k", 3);  // the game keeps running on the stand-in
  EXPECT_EQ(store.getInt("k"), 3);
}

// The files in the store's folder whose names start with `prefix`.
std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  // Looks only at the folder itself, not at folders inside it, and returns the paths in no fixed
  // order.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndANewStoreSaves) {
  struct Case {
    const char* name;
    bool damaged;  // a zero-length file is an empty store, not a damaged one
  };
  for (const Case c : {Case{"garbage", true}, Case{"truncated", true}, Case{"zero-length", false}}) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, or files moved aside by the case before would be
    // counted again.
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    const std::string name = c.name;
    if (name == "garbage") {
      std::ofstream(file(), std::ios::binary) << std::string(4096, 'x');
    } else if (name == "truncated") {
      {
        auto store = PreferenceStore::open(file());
        // About 40,000 bytes of values spread the data over many pages, so cutting the file in
        // half really loses some.
        for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
        store.save();
      }
      // A write-ahead log left beside the file could let SQLite restore the pages that are cut off
      // next. remove() does not mind if there is none.
      std::filesystem::remove(dir_.path() / "prefs.db-wal");
      std::filesystem::resize_file(file(), std::filesystem::file_size(file()) / 2);
    } else {
      std::ofstream(file(), std::ios::binary).flush();
    }
    // Taken before the store is opened, because opening may put a new file in this place.
    const auto original = std::filesystem::file_size(file());

    {
      log::Capture capture;
      auto store = PreferenceStore::open(file());
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(capture.contains("moved aside"), c.damaged);
      store.setInt("coins", 25);
    }
    const auto aside = filesStartingWith(dir_.path(), "prefs.db.damaged-");
    if (c.damaged) {
      // Has to be an ASSERT, since front() on an empty list is undefined.
      ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept";
      EXPECT_EQ(std::filesystem::file_size(aside.front()), original);
    } else {
      EXPECT_TRUE(aside.empty());
    }
    // What the player earns after the damage is kept.
    auto reopened = PreferenceStore::open(file());
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("coins", -1), 25);
  }
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderGivesTheSavedValuesAndSaysOnceThatNothingIsSaved) {
  const std::filesystem::path folder = dir_.path() / "data";
  const std::filesystem::path prefs = folder / "prefs.db";
  {
    auto store = PreferenceStore::open(prefs);
    store.setInt("coins", 40);
    store.setString("language", "en");
  }
  namespace fs = std::filesystem;
  // Lets other users pass through the outer folder; without this the child could not reach the
  // file once it has given up root.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // Nobody may write here, so SQLite can neither change the file nor create its helper files next
  // to it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere, so the store is opened by a child that has given root up.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because a process that has already given up root may no longer change
    // it. The exit codes tell the parent which step failed.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    log::Capture capture;
    auto store = PreferenceStore::open(prefs);
    if (store.persistent()) _exit(11);
    if (store.getInt("coins", -1) != 40 || store.getString("language") != "en") _exit(12);
    store.setInt("coins", 41);  // the session still keeps what it changes
    if (store.getInt("coins", -1) != 41) _exit(13);
    // Counted after a set, so the one message comes from opening and is not repeated for each
    // change.
    if (capture.count("nothing will be saved") != 1) _exit(14);
    if (capture.contains("cannot save")) _exit(15);
    // _exit skips destructors, so the child's copy of the fixture does not clean up the folder the
    // parent still needs.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Restored before the first ASSERT, so that the folder can be deleted again even when the test
  // fails.
  fs::permissions(folder, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user to switch to, 11 persistent, 12 values lost, 13 change lost, "
                                       "14 not said once, 15 writes tried";
  EXPECT_EQ(PreferenceStore::open(prefs).getInt("coins", -1), 40) << "the file is untouched";
}

TEST_F(PreferenceStoreTest, ADamagedValueGivesTheDefault) {
  { PreferenceStore::open(file()).setInt("coins", 10); }
  tamper("UPDATE prefs SET value = 'lots' WHERE key = 'coins'");
  // The value is 2 to the power of 40, which SQLite stores without trouble but an int cannot hold.
  // It must give the default and not a cut-off number.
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
  // Each call to inMemory() makes a separate store, so nothing carries over from the one above.
  EXPECT_FALSE(PreferenceStore::inMemory().has("k"));
}

}  // namespace
}  // namespace engine
