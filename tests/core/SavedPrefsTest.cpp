// The saved-value forms against the real SQLite store in a temp folder. The expected stored
// texts were made outside the program (openssl enc -aes-256-ecb over the built-in key), so a
// change of key, padding, byte order or tag shows here.
#include "core/SavedPrefs.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

using core::SavedPrefs;
using namespace std::chrono;

// Member order matters: the store's initialiser opens a file inside dir, and prefs is built on the
// store. Destruction runs the other way, so prefs goes first and the folder last.
class SavedPrefsTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::unique_ptr<engine::PreferenceStore> store = openStore();
  std::unique_ptr<SavedPrefs> prefs = std::make_unique<SavedPrefs>(*store, SavedPrefs::builtInCipherKey());

  std::unique_ptr<engine::PreferenceStore> openStore() {
    return std::make_unique<engine::PreferenceStore>(engine::PreferenceStore::open(dir.path() / "prefs.db"));
  }
  // As after a restart: the file opened afresh.
  void reopen() {
    // The preferences go before the store they work on, and the old store is closed before the
    // file is opened again, so later reads come from what reached the disk.
    prefs.reset();
    store.reset();
    store = openStore();
    prefs = std::make_unique<SavedPrefs>(*store, SavedPrefs::builtInCipherKey());
  }
};

TEST_F(SavedPrefsTest, EncipheredValuesHaveTheirKnownStoredForm) {
  // The fixed texts are meant to be checked against a store that keeps its data in the file, so
  // the test stops here if the store is not persistent.
  ASSERT_TRUE(store->persistent());
  struct Case {
    const char* what;
    std::function<void()> save;
    const char* storedKey;
    const char* storedValue;
  };
  // Rows reuse coinNum and starNum with different types: the stored key stays the same and only
  // the value shows the type, in its first character. As they overwrite one another, each row is
  // compared right after its save.
  const Case cases[] = {
      {"int 200", [&] { prefs->setEncInt("coinNum", 200); }, "ENC-IkCqOSrNOHDQJ3Ll2CqVaQ==",
       "1BpOJJPTJqSE1QNjxyXmyVg=="},  // "yAAAAA==" enciphered
      {"int 0", [&] { prefs->setEncInt("starNum", 0); }, "ENC-HA6EA9qF/YW2Cp7YUGXkrg==", "1k7Fd83RD78UH9XZuyOTP8w=="},
      {"float 0.5", [&] { prefs->setEncFloat("starNum", 0.5f); }, "ENC-HA6EA9qF/YW2Cp7YUGXkrg==",
       "0tnInDfKlg7/hGfmzphg3wA=="},  // "AAAAPw==" enciphered
      {"string", [&] { prefs->setEncString("coinNum", "NoSet"); }, "ENC-IkCqOSrNOHDQJ3Ll2CqVaQ==",
       "2/ZrswEUVZ+CbcLV31C0m8w=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.save();
    EXPECT_EQ(store->getString(c.storedKey, "absent"), c.storedValue);
  }
  EXPECT_EQ(prefs->encipheredKey("game_start_num"), "ENC-GkA9oIn4z49CR6dqgoi4yA==");
  EXPECT_FALSE(store->has("coinNum")) << "the plain key stays unused";
}

TEST_F(SavedPrefsTest, EveryFormReadsBackAfterARestart) {
  // The last part adds 1,234,567 ticks of 100 ns, which is 0.1234567 s. The date text has to keep
  // all seven decimals for the moment to read back equal.
  const core::DateTime moment = sys_days(year{2024} / May / 6) + hours{13} + minutes{45} + seconds{30} +
                                core::DateTicks{1234567};
  prefs->setBool("flag", true);
  prefs->setBool("off", false);
  prefs->setInt("plainInt", -7);
  prefs->setString("plainText", "héllo");
  // In an int, -1 has every bit set, so a byte lost or widened wrongly on the way through storage
  // would change it.
  prefs->setEncInt("encInt", -1);
  prefs->setEncFloat("encFloat", -0.25f);
  prefs->setEncString("encText", "中文 text");
  prefs->setDate("when", moment);
  reopen();

  // Every default passed below differs from the value saved above, so a read that fell back to its
  // default would fail.
  EXPECT_TRUE(prefs->getBool("flag", false));
  EXPECT_FALSE(prefs->getBool("off", true));
  EXPECT_EQ(store->getInt("flag", 9), 1);
  EXPECT_EQ(store->getInt("off", 9), 0);
  EXPECT_EQ(prefs->getInt("plainInt", 0), -7);
  EXPECT_EQ(prefs->getString("plainText", ""), "héllo");
  EXPECT_EQ(prefs->getEncInt("encInt", 0), -1);
  EXPECT_EQ(prefs->getEncFloat("encFloat", 0), -0.25f);
  EXPECT_EQ(prefs->getEncString("encText", ""), "中文 text");
  EXPECT_EQ(store->getString("when", ""), "2024-05-06T13:45:30.1234567Z");
  EXPECT_EQ(prefs->getDate("when"), moment);
}

TEST_F(SavedPrefsTest, AbsentValuesReadTheirDefaults) {
  // Both defaults are tried, because a getter with a fixed answer for absent keys would satisfy
  // one of them.
  EXPECT_TRUE(prefs->getBool("none", true));
  EXPECT_FALSE(prefs->getBool("none", false));
  EXPECT_EQ(prefs->getInt("none", 3), 3);
  EXPECT_EQ(prefs->getString("none", "dflt"), "dflt");
  EXPECT_EQ(prefs->getEncInt("none", 200), 200);
  EXPECT_EQ(prefs->getEncFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(prefs->getEncString("none", "NoSet"), "NoSet");
  EXPECT_EQ(prefs->getDate("none"), std::nullopt);
  EXPECT_FALSE(prefs->has("none"));
  EXPECT_FALSE(prefs->hasEnc("none"));
}

// The read compares with zero and not with one: 7 and -1 both count as true, though setBool itself
// stores only 0 or 1.
TEST_F(SavedPrefsTest, APlainBoolIsTrueForAnyNonZeroInt) {
  store->setInt("flag", 7);
  EXPECT_TRUE(prefs->getBool("flag", false));
  store->setInt("flag", -1);
  EXPECT_TRUE(prefs->getBool("flag", false));
}

TEST_F(SavedPrefsTest, TheTypeTagIsNotChecked) {
  // An int is saved as the enciphered Base64 of its bytes and a string as its enciphered text, so
  // this entry differs from a saved int 1 only in the leading tag, which the int getter skips
  // over.
  prefs->setEncString("x", "AQAAAA==");  // the Base64 of the int 1, saved with the string tag
  EXPECT_EQ(prefs->getEncInt("x", 0), 1);
}

TEST_F(SavedPrefsTest, KeyNamesMapToDistinctStoredKeysAndOverwrite) {
  EXPECT_NE(prefs->encipheredKey("play_num"), prefs->encipheredKey("finished_num"));
  prefs->setEncInt("play_num", 1);
  prefs->setEncInt("finished_num", 2);
  // The second write to play_num must replace the 1 and leave finished_num at 2, so the two names
  // cannot share an entry.
  prefs->setEncInt("play_num", 3);
  EXPECT_EQ(prefs->getEncInt("play_num", 0), 3);
  EXPECT_EQ(prefs->getEncInt("finished_num", 0), 2);
  // A second instance over the same store finds the same entries.
  const SavedPrefs again(*store, SavedPrefs::builtInCipherKey());
  EXPECT_EQ(again.getEncInt("play_num", 0), 3);
}

TEST_F(SavedPrefsTest, AnUnreadableValueReadsItsDefaultAndIsLoggedOnce) {
  const std::string key = prefs->encipheredKey("coinNum");
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // The rows spoil the value at different depths: some texts cannot be deciphered, while others
  // decipher well but do not hold the four bytes of an int. "AAAA", for one, is proper Base64 for
  // just three bytes.
  const Case cases[] = {
      {"not Base64", [&] { store->setString(key, "1%%%not base64%%%"); }},
      {"not whole blocks", [&] { store->setString(key, "1AAAA"); }},
      {"only the tag", [&] { store->setString(key, "1"); }},
      {"three bytes inside", [&] { prefs->setEncString("coinNum", "AAAA"); }},
      {"no Base64 inside", [&] { prefs->setEncString("coinNum", "two hundred"); }},
      {"another key's cipher", [&] {
         SavedPrefs other(*store, "0123456789abcdef0123456789abcdef");
         other.setEncInt("coinNum", 5);
       }},
      {"an int, not a string", [&] { store->setInt(key, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    const SavedPrefs fresh(*store, SavedPrefs::builtInCipherKey());
    engine::log::Capture capture(engine::log::Level::Warn);
    EXPECT_EQ(fresh.getEncInt("coinNum", 200), 200);
    EXPECT_EQ(fresh.getEncInt("coinNum", 200), 200);
    // Two reads may give no more than one warning. None is accepted too, because this loop covers
    // several kinds of damage; the exact count is demanded below for a value that fails to
    // decipher.
    EXPECT_LE(capture.count("coinNum"), 1u);
  }

  // A value that fails to decipher is logged, naming the key, once per key.
  store->setString(key, "1%%%");
  engine::log::Capture capture(engine::log::Level::Warn);
  // The two reads use different getters and get their own defaults, yet only one warning may
  // follow: a key is reported once, whichever type is asked for.
  EXPECT_EQ(prefs->getEncString("coinNum", "dflt"), "dflt");
  EXPECT_EQ(prefs->getEncInt("coinNum", 4), 4);
  EXPECT_EQ(capture.count("\"coinNum\""), 1u);
}

TEST_F(SavedPrefsTest, ABadDateReadsAsAbsent) {
  store->setString("when", "yesterday");
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_EQ(prefs->getDate("when"), std::nullopt);
  // The overload with a default takes the same path as the one without: text that is no date
  // counts as absent, and the second read adds no warning.
  EXPECT_EQ(prefs->getDate("when", core::earliestDate()), core::earliestDate());
  EXPECT_EQ(capture.count("\"when\""), 1u);
}

TEST(SavedPrefsCipherKey, ABadKeySettingFallsBackToTheBuiltInKeyWithoutLoggingIt) {
  engine::PreferenceStore store = engine::PreferenceStore::inMemory();
  const SavedPrefs reference(store, SavedPrefs::builtInCipherKey());
  // The usable keys in these tests have 32 characters. The first here has 9, the second 33, and
  // the third has 32 but ends in a control character, so the length alone does not make a key
  // acceptable.
  for (const char* bad : {"short-key", "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcde\x01"}) {
    SCOPED_TRACE(bad);
    engine::log::Capture capture(engine::log::Level::Warn);
    const SavedPrefs prefs(store, bad);
    // Equal enciphered names show which key is in use, since the name depends on the key as well
    // as on the text.
    EXPECT_EQ(prefs.encipheredKey("coinNum"), reference.encipheredKey("coinNum"));
    EXPECT_TRUE(capture.contains("prefs.cipherKey"));
    // The warning names the setting, but no captured line may repeat the rejected text, which
    // could be most of a real key.
    for (const engine::log::Line& line : capture.lines()) EXPECT_EQ(line.message.find(bad), std::string::npos);
  }
}

TEST(SavedPrefsWorld, TheWorldSharesOneStoreOpenedInItsDataFolder) {
  testing_support::TempDir dir;
  {
    // The inner scope ends the world, and with it the store it owns, before the file is opened a
    // second time below.
    engine::World world;
    world.setDataDir(dir.path());
    SavedPrefs& prefs = SavedPrefs::of(world);
    EXPECT_EQ(&prefs, &SavedPrefs::of(world));
    EXPECT_EQ(&prefs.store(), world.service<engine::PreferenceStore>());
    EXPECT_TRUE(prefs.store().persistent());
    prefs.setEncInt("coinNum", 321);
  }
  engine::PreferenceStore reopened = engine::PreferenceStore::open(dir.path() / SavedPrefs::kFileName);
  // The world had no prefs.cipherKey setting, so its entry can be read with the built-in key.
  EXPECT_EQ(SavedPrefs(reopened, SavedPrefs::builtInCipherKey()).getEncInt("coinNum", 0), 321);
}

TEST(SavedPrefsWorld, TheCipherKeyComesFromTheSettings) {
  const std::string key = "abcdefghijklmnopqrstuvwxyz012345";
  engine::World world;
  // The setting has to be merged before SavedPrefs::of(world) creates the shared object that reads
  // it.
  world.settings().merge({{"prefs", {{"cipherKey", key}}}});
  SavedPrefs& prefs = SavedPrefs::of(world);
  const SavedPrefs direct(prefs.store(), key);
  EXPECT_EQ(prefs.encipheredKey("coinNum"), direct.encipheredKey("coinNum"));
  // This is the name coinNum gets under the built-in key, so a fallback to that key would be
  // noticed here.
  EXPECT_NE(prefs.encipheredKey("coinNum"), "ENC-IkCqOSrNOHDQJ3Ll2CqVaQ==");
}

}  // namespace
