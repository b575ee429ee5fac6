// Every key the configuration, the player state and the balances save: its default on a fresh
// install, and its storage form in the real store after the game writes it.
#include "core/CoinStarManager.h"
#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "core/TimeDataMath.h"
#include "engine/storage/Base64.h"
#include "engine/storage/Cipher.h"
#include "tests/core/LaunchFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The accessors ask for Instance() on every call, so a table row reaches the manager only when its
// lambda runs, not while the table is being built.
class SavedKeysTest : public core_testing::LaunchFixture {
 protected:
  ConfigCenter& config() { return *ConfigCenter::Instance(); }
  PlayerCenter& player() { return *PlayerCenter::Instance(); }
  CoinStarManager& coins() { return *CoinStarManager::Instance(); }

  // The deciphered value of an enciphered key, checked against its tag.
  std::string enciphered(const std::string& key, char tag) {
    // Repeats the storage scheme by hand: the entry's name is "ENC-" plus the enciphered key, and
    // its value is one tag character followed by the enciphered text. Looking the name up works
    // because the same key text enciphers to the same result each time.
    const engine::Cipher cipher = *engine::Cipher::create(core::SavedPrefs::builtInCipherKey());
    const std::string storedKey = "ENC-" + cipher.encrypt(key);
    const std::string stored = store().getString(storedKey, "");
    // Each failure returns its own marker, so a failed comparison tells a missing entry from a
    // wrong tag or a text that does not decipher. This check also has to come before front(),
    // which is undefined on an empty string.
    if (stored.empty()) return "<absent>";
    if (stored.front() != tag) return std::string("<tag ") + stored.front() + ">";
    return cipher.decryptText(stored.substr(1)).value_or("<undecipherable>");
  }
  // The stored form of an int: its four bytes, lowest first, as Base64. The shifts fix the order
  // whatever the machine's own is; 515 (0x0203) gives the bytes 03 02 00 00.
  static std::string word(std::uint32_t value) {
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                  static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return engine::base64::encode(bytes);
  }
};

// The rows share one install and run in table order, so a row that writes can affect later ones.
// The refresh_playNum row must stay ahead of game_start_num, because player().Init() stores that
// date.
TEST_F(SavedKeysTest, AFreshInstallReadsEveryDefault) {
  struct Case {
    const char* key;
    std::function<std::string()> read;
    std::string expected;
  };
  // Bools and numbers are turned into text so that one table can hold them; std::to_string prints
  // a float with six decimals, hence "0.000000".
  auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
  const Case cases[] = {
      {"isHitEffict", [&] { return flag(config().IsHitEffict()); }, "true"},
      {"isVibration", [&] { return flag(config().IsVibration()); }, "true"},
      {"isScreenVibration", [&] { return flag(config().IsScreenVibration()); }, "true"},
      {"isEffict", [&] { return flag(config().IsEffict()); }, "true"},
      {"isNewPlayer", [&] { return flag(config().IsNewPlayer()); }, "true"},
      {"lowfps", [&] { return flag(config().LowFpsUser()); }, "false"},
      {"play_num", [&] { return std::to_string(config().Play_num()); }, "0"},
      {"finished_num", [&] { return std::to_string(config().Finished_Num()); }, "0"},
      {"alignment", [&] { return std::to_string(config().Alignment_offset()); }, "0.000000"},
      {"rlspeed", [&] { return std::to_string(config().Rl_speed_offset()); }, "0.000000"},
      {"userLanguage", [&] { return config().GetUserLanguage(); }, "NoSet"},
      {"AALable", [&] { return prefs().getEncString("AALable", "<none>"); }, "<none>"},
      {"fenbao125", [&] { return flag(prefs().getBool("fenbao125", false)); }, "false"},
      {"login_old", [&] { return std::to_string(TimeDataMath::SubDays()); }, "739011"},  // since 0001-01-01
      {"coinNum", [&] { coins().StartInit(); return std::to_string(coins().CoinNum()); }, "200"},
      {"starNum", [&] { coins().StartInit(); return std::to_string(coins().StarNum()); }, "0"},
      {"carIndex", [&] { return std::to_string(player().CarIndex()); }, "0"},
      {"today_playNum", [&] { return std::to_string(player().TodayPlayNum()); }, "0"},
      {"refresh_playNum", [&] { return flag(prefs().getDate("refresh_playNum").has_value()); }, "false"},
      {"expendCount", [&] { return std::to_string(prefs().getEncInt("expendCount", 0)); }, "0"},
      {"US001expend", [&] { return flag(prefs().getBool("US001expend", false)); }, "false"},
      {"game_start_num", [&] { player().Init(); return std::to_string(player().game_start_num); }, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.read(), c.expected);
  }
}

TEST_F(SavedKeysTest, EveryKeyIsStoredInItsForm) {
  // Plain bools are the ints 0 and 1, and dates are text, both under the key's own name. The
  // enciphered forms differ in their tag: '0' for a float, '1' for an int, '2' for a string.
  enum class Form { PlainBool, EncInt, EncFloat, EncString, Date };
  struct Case {
    const char* key;
    Form form;
    std::function<void()> write;
    std::string stored;  // the int for plain bools, the deciphered text, or the date text
  };
  // Bool rows write the opposite of their fresh default, so an ignored write cannot pass. The coin
  // and star rows write the starting amounts, 200 and 0, which must be stored all the same. Init()
  // and SetLevelExpend() serve two rows each, and their counters are checked after the first of
  // the two calls.
  const Case cases[] = {
      {"isHitEffict", Form::PlainBool, [&] { config().IsHitEffict(false); }, "0"},
      {"isVibration", Form::PlainBool, [&] { config().IsVibration(false); }, "0"},
      {"isScreenVibration", Form::PlainBool, [&] { config().IsScreenVibration(false); }, "0"},
      {"isEffict", Form::PlainBool, [&] { config().IsEffict(false); }, "0"},
      {"isNewPlayer", Form::PlainBool, [&] { config().IsNewPlayer(false); }, "0"},
      {"lowfps", Form::PlainBool, [&] { config().LowFpsUser(true); }, "1"},
      {"play_num", Form::EncInt, [&] { config().Play_num(5); }, word(5)},
      {"finished_num", Form::EncInt, [&] { config().Finished_Num(-1); }, "/////w=="},
      {"alignment", Form::EncFloat, [&] { config().Alignment_offset(0.5f); }, "AAAAPw=="},
      {"rlspeed", Form::EncFloat, [&] { config().Rl_speed_offset(-0.25f); }, "AACAvg=="},
      {"userLanguage", Form::EncString, [&] { config().SetUserLanguage("English"); }, "English"},
      {"login_old", Form::Date, [&] { (void)TimeDataMath::SubDays(); }, "2024-05-06T10:00:00.0000000Z"},
      {"coinNum", Form::EncInt, [&] { coins().CoinNum(200); }, "yAAAAA=="},
      {"starNum", Form::EncInt, [&] { coins().StarNum(0); }, "AAAAAA=="},
      {"carIndex", Form::EncInt, [&] { player().CarIndex(3); }, word(3)},
      {"today_playNum", Form::EncInt, [&] { player().TodayPlayNum(2); }, word(2)},
      {"game_start_num", Form::EncInt, [&] { player().Init(); }, word(1)},
      {"refresh_playNum", Form::Date, [&] { player().Init(); }, "2024-05-06T00:00:00.0000000Z"},
      {"expendCount", Form::EncInt, [&] { player().SetLevelExpend("US001"); }, word(1)},
      {"US001expend", Form::PlainBool, [&] { player().SetLevelExpend("US001"); }, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each write is checked before the next row runs, since later rows call some of the same
    // methods again.
    c.write();
    switch (c.form) {
      // The fallback -9 is neither 0 nor 1, so a missing entry cannot look like a stored bool.
      case Form::PlainBool: EXPECT_EQ(std::to_string(store().getInt(c.key, -9)), c.stored); break;
      case Form::EncInt: EXPECT_EQ(enciphered(c.key, '1'), c.stored); break;
      case Form::EncFloat: EXPECT_EQ(enciphered(c.key, '0'), c.stored); break;
      case Form::EncString: EXPECT_EQ(enciphered(c.key, '2'), c.stored); break;
      case Form::Date: EXPECT_EQ(store().getString(c.key, "<absent>"), c.stored); break;
    }
    // Plain bools and dates live under the plain name, so only the enciphered forms can be asked
    // to leave it unused.
    if (c.form != Form::PlainBool && c.form != Form::Date) {
      EXPECT_FALSE(store().has(c.key)) << "no plain copy";
    }
  }
}

TEST_F(SavedKeysTest, TheContentLabelKeysAreWrittenByTheProbe) {
  // The flag starts as a stored false, so the 1 read at the end can only come from the probe.
  prefs().setBool("fenbao125", false);
  ConfigCenter& center = config();
  // The built-in tables' first region row ("US") and its probe asset in the built-in content.
  bool done = false;
  center.GetAALable([&] { done = true; });
  // The answer comes back through the frame loop. The limit of 60 frames turns a callback that
  // never arrives into a failure instead of a hang.
  for (int i = 0; i < 60 && !done; ++i) frame();
  ASSERT_TRUE(done);
  EXPECT_EQ(store().getInt("fenbao125", -9), 1);
  EXPECT_EQ(enciphered("AALable", '2'), "US");
}

}  // namespace
