// The UI language: the boot choice from the saved name and the device, text lookups with their
// fallbacks, and the refresh callbacks.
#include "core/LanguageManager.h"

#include "core/ConfigCenter.h"
#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "core/tables/TableTestSupport.h"
#include "engine/app/Settings.h"
#include "support/CoreFixture.h"
#include "support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Corvane::TableTool::TableHelper;
using tables_test::json;

// The shared fixture document with language rows of these tests' own.
json languageDocument() {
  // Only the "language" entry is replaced, so lookups meet just these three rows while the other
  // tables stay as the shared document has them. Row 72 has empty texts in both languages, to tell
  // a row that is found but empty from a row that does not exist.
  json doc = tables_test::fixtureDocument();
  doc["language"] = tables_test::table(json::array(
      {{{"Id", 70}, {"Name", "OpenOne"}, {"Chinese", {{"StringValue", "还可以翻开一张"}}}, {"English", {{"StringValue", "One more card to flip"}}}},
       {{"Id", 71}, {"Name", "TryAgin"}, {"Chinese", {{"StringValue", "滑动屏幕，继续挑战"}}}, {"English", {{"StringValue", "Swipe to try again"}}}},
       {{"Id", 72}, {"Name", "Blank"}, {"Chinese", {{"StringValue", ""}}}, {"English", {{"StringValue", ""}}}}}));
  return doc;
}

// Loads the tables before each test body and clears them after it. TableHelper's state is static
// and outlives the World, so a test that replaces or resets the tables relies on this teardown to
// leave nothing behind for the next one.
class LanguageTest : public core_testing::CoreFixture {
 protected:
  LanguageTest() { TableHelper::CreateAllTable(languageDocument().dump(), false); }
  ~LanguageTest() override {
    // The World ends first, while the tables are still loaded, so whatever its objects do on the
    // way out still finds them.
    quit();
    TableHelper::Reset();
  }

  LanguageManager& language() { return *LanguageManager::Instance(); }

  // The locale goes in through the World's settings as device.locale, not through the process
  // environment, so one test can play several devices in turn.
  void deviceLocale(const std::string& locale) {
    world().settings().merge({{"device", {{"locale", locale}}}});
  }
};

// Writes its label into a shared journal when called back.
class Refresher : public engine::Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  // Optional step run after the label is written, used to change the registrations in the middle
  // of a walk. It is tested first because calling an empty std::function throws.
  std::function<void()> also;
  void Refresh() {
    journal->push_back(object().name());
    if (also) also();
  }
};

// --- boot ----------------------------------------------------------------------------------------

TEST_F(LanguageTest, BootChoosesFromTheSavedNameOrTheDeviceAndSavesWhatItChose) {
  struct Case {
    const char* saved;  // nullptr: nothing saved
    const char* locale;
    EnumLanguageType language;
    // A final stored name cannot show a value that was overwritten at once, so the whole sequence
    // is listed. With nothing saved on fr_FR, "French" is saved first and then "English", because
    // French has no texts here. An empty list means Init accepted the saved name and wrote
    // nothing.
    std::vector<std::string> saves;  // in order
    const char* savedAfter;
  };
  // A saved name wins over the device: "ChineseSimplified" on fr_FR stays Chinese. The match is
  // exact, so "chinese" is not recognised and becomes English even on a zh_CN device.
  // "ChineseTraditional" also ends as English, while plain "Chinese" and "ChineseSimplified" both
  // select Chinese and keep their own spelling in the store.
  const Case cases[] = {
      {nullptr, "fr_FR.UTF-8", EnumLanguageType::English, {"French", "English"}, "English"},
      {nullptr, "zh_CN.UTF-8", EnumLanguageType::Chinese, {"ChineseSimplified"}, "ChineseSimplified"},
      {nullptr, "zh", EnumLanguageType::Chinese, {"Chinese"}, "Chinese"},
      {nullptr, "zh_TW.UTF-8", EnumLanguageType::English, {"ChineseTraditional", "English"}, "English"},
      {nullptr, "en_GB.UTF-8", EnumLanguageType::English, {"English"}, "English"},
      {nullptr, "C", EnumLanguageType::English, {"Unknown", "English"}, "English"},
      {"ChineseTraditional", "zh_CN", EnumLanguageType::English, {"English"}, "English"},
      {"ChineseSimplified", "fr_FR", EnumLanguageType::Chinese, {}, "ChineseSimplified"},
      {"Chinese", "en_US", EnumLanguageType::Chinese, {}, "Chinese"},
      {"English", "zh_CN", EnumLanguageType::English, {}, "English"},
      {"Spanish", "es_ES", EnumLanguageType::English, {"English"}, "English"},
      {"chinese", "zh_CN", EnumLanguageType::English, {"English"}, "English"},
  };
  LanguageManager& manager = language();
  // Must be read before the loop, which sets the language itself in every round.
  EXPECT_EQ(manager.LanguageType(), EnumLanguageType::English) << "English until Init";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.saved ? c.saved : "(none)") << " on " << c.locale);
    // A fresh install: an empty store and a ConfigCenter that has read nothing from it yet.
    core::SavedPrefs::storeOf(world()).removeAll();
    // The manager lives on a World object and would carry the previous case's name in memory. The
    // frame lets the destruction finish, and only then is Instance read again; a reference taken
    // earlier would belong to the old object.
    ConfigCenter::Instance()->object().destroy();
    frame();
    ConfigCenter& config = *ConfigCenter::Instance();
    // The saved name is put in place before the capture opens, so the log holds only what Init
    // does.
    if (c.saved) config.SetUserLanguage(c.saved);
    deviceLocale(c.locale);
    // Starts from the opposite of the expected language, so an Init that left the language
    // untouched would fail the case.
    manager.LanguageType(c.language == EnumLanguageType::English ? EnumLanguageType::Chinese
                                                                 : EnumLanguageType::English);

    engine::log::Capture log(engine::log::Level::Info);
    manager.Init();

    EXPECT_EQ(manager.LanguageType(), c.language);
    EXPECT_EQ(config.GetUserLanguage(), c.savedAfter);
    std::vector<std::string> saves;
    for (const auto& line : log.lines()) {
      const std::string prefix = "saved language \"";
      // A matching message is the prefix, the name and a closing quote. For "French" that is 16 +
      // 6 + 1 = 23 characters, and 23 - 16 - 1 = 6 takes the name without its quote. The channel
      // check keeps similar text from other sources out.
      if (line.channel == "language" && line.message.starts_with(prefix)) {
        saves.push_back(line.message.substr(prefix.size(), line.message.size() - prefix.size() - 1));
      }
    }
    EXPECT_EQ(saves, c.saves);
  }
}

TEST_F(LanguageTest, SystemLanguageIsNamedFromTheLocale) {
  // The part before the first separator names the language, whatever its case: "EN" is English,
  // and the older code "iw" is still Hebrew. Chinese also needs the script or region: CN and SG
  // mean simplified, TW and HK traditional, and a bare "zh" stays "Chinese". A script outranks the
  // region, so "zh-Hans-HK" is simplified although "zh_HK" is traditional. Empty, blank,
  // language-less and unlisted locales give "Unknown".
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},  {"zh-Hans-HK", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"}, {"zh-Hant", "ChineseTraditional"},
      {"zh", "Chinese"},                     {"en_US.UTF-8", "English"},       {"EN", "English"},
      {"fr_FR@euro", "French"},              {"pt-BR", "Portuguese"},          {"es_MX.utf8", "Spanish"},
      {"nb_NO", "Norwegian"},                {"iw_IL", "Hebrew"},              {"C", "Unknown"},
      {"POSIX", "Unknown"},                  {"", "Unknown"},                  {"  ", "Unknown"},
      {"_US", "Unknown"},                    {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageManager::SystemLanguageOf(locale), name) << locale;

  deviceLocale("ja_JP.UTF-8");
  EXPECT_EQ(language().GetSysytemLanguage(), "Japanese");
  // The getter reads the device locale without Init; Init is what the systemLanguage field is
  // checked after.
  language().Init();
  EXPECT_EQ(language().systemLanguage, "Japanese");
}

// --- lookups -------------------------------------------------------------------------------------

TEST_F(LanguageTest, LookupsByNameAndIdFollowTheLanguageAndFallBackToTheKey) {
  LanguageManager& manager = language();
  manager.LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(manager.GetValue("TryAgin"), "滑动屏幕，继续挑战");
  EXPECT_EQ(manager.GetValue(70), "还可以翻开一张");
  EXPECT_EQ(manager.GetNowLuaguage(), "Chinese");
  // InitLan switches the language just as the setter does; the same key now reads from the English
  // column.
  manager.InitLan(EnumLanguageType::English);
  EXPECT_EQ(manager.GetValue("TryAgin"), "Swipe to try again");
  EXPECT_EQ(manager.GetValueToKey(70), "One more card to flip");
  EXPECT_EQ(manager.GetNowLuaguage(), "English");

  // A row with an empty text is found: its text is "", not the key.
  EXPECT_EQ(manager.GetValueToKey("Blank"), "");
  // GetValue reports a missing row as nullopt, so callers can tell it from an empty text.
  // GetValueToKey turns that into the key itself, with an id written in decimal: 9999 becomes
  // "9999" and -3 becomes "-3".
  EXPECT_EQ(manager.GetValue("NoSuchKey"), std::nullopt);
  EXPECT_EQ(manager.GetValue(9999), std::nullopt);
  EXPECT_EQ(manager.GetValueToKey("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(manager.GetValueToKey(9999), "9999");
  EXPECT_EQ(manager.GetValueToKey(-3), "-3");
  EXPECT_EQ(manager.GetValueToKey(""), "");

  // A language outside the two known ones reads every row as "".
  manager.LanguageType(static_cast<EnumLanguageType>(7));
  // The row exists, so the result is its text for that language, which is "". The key comes back
  // only when no row is found, as on the next line.
  EXPECT_EQ(manager.GetValueToKey("TryAgin"), "");
  EXPECT_EQ(manager.GetValueToKey("NoSuchKey"), "NoSuchKey");
}

// Covers two different gaps: tables that are loaded but lack "language", and no tables at all.
// Neither may throw, since a label must still have something to show.
TEST_F(LanguageTest, WithoutTheLanguageTableOrAnyTablesEveryLookupIsItsKey) {
  json withoutLanguage = tables_test::fixtureDocument();
  withoutLanguage.erase("language");
  // Replaces the tables the fixture's constructor loaded.
  TableHelper::CreateAllTable(withoutLanguage.dump(), false);
  EXPECT_EQ(language().GetValueToKey("TryAgin"), "TryAgin");
  EXPECT_EQ(language().GetValueToKey(71), "71");

  testing_support::TempDir empty;
  TableHelper::Reset();
  // The roots point at an empty folder, so a load attempted by the lookup has no table files to
  // find. The folder object has to live until the lookups below are done.
  TableHelper::SetResourceRoots({empty.path()});
  engine::log::Capture log(engine::log::Level::Warn);
  EXPECT_EQ(language().GetValueToKey("TryAgin"), "TryAgin");
  EXPECT_EQ(language().GetValueToKey(71), "71");
}

// --- callbacks -----------------------------------------------------------------------------------

class LanguageCallbackTest : public LanguageTest {
 protected:
  // Gives each refresher an object of its own, so destroying one leaves the others registered. The
  // journal pointer must be set before any callback runs, because Refresh writes through it
  // unchecked.
  Refresher& make(const char* name) {
    auto& refresher = world().createObject(name).addComponent<Refresher>();
    refresher.journal = &journal;
    return refresher;
  }
  std::vector<std::string> journal;  // object names, in call order
};

// The labels are registered as b, a, c so that sorting by name could not produce the expected
// order.
TEST_F(LanguageCallbackTest, ChangesCallEveryCallbackOnceInRegistrationOrder) {
  Refresher& b = make("b");
  Refresher& a = make("a");
  Refresher& c = make("c");
  LanguageManager& manager = language();
  manager.Add({&b, &Refresher::Refresh});
  manager.Add({&a, &Refresher::Refresh});
  // The repeat neither adds an entry nor moves the first one: b still comes first in the walk and
  // the count is 3, not 4.
  manager.Add({&b, &Refresher::Refresh});  // the same object and method: kept once
  manager.Add({&c, &Refresher::Refresh});
  EXPECT_EQ(manager.CallBackCount(), 3u);

  manager.LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));
  journal.clear();
  manager.LanguageType(EnumLanguageType::Chinese);  // the same value notifies too
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "c"}));

  // A destroyed object's callback is skipped and dropped; a removed one is not called.
  a.object().destroy();
  // The destruction finishes in this frame, so the next walk meets an entry whose object is gone.
  frame();
  manager.Remove({&c, &Refresher::Refresh});
  journal.clear();
  manager.LanguageType(EnumLanguageType::English);
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  // Three were registered; Remove took c and the walk itself dropped a, which leaves b.
  EXPECT_EQ(manager.CallBackCount(), 1u);
}

// The list starts as first, second, third. While first is being called it appends late and removes
// itself, yet second and third still get their turn and late is reached in the same walk. That
// leaves second, third and late, so the count is 3 again and the next change calls exactly those.
TEST_F(LanguageCallbackTest, CallbacksAddedOrRemovedDuringAChangeKeepTheWalkWhole) {
  Refresher& first = make("first");
  Refresher& second = make("second");
  Refresher& third = make("third");
  Refresher& late = make("late");
  LanguageManager& manager = language();
  // The first registers a newcomer and removes itself; neither may cost the others their turn.
  first.also = [&] {
    manager.Add({&late, &Refresher::Refresh});
    manager.Remove({&first, &Refresher::Refresh});
  };
  manager.Add({&first, &Refresher::Refresh});
  manager.Add({&second, &Refresher::Refresh});
  manager.Add({&third, &Refresher::Refresh});

  manager.LanguageType(EnumLanguageType::Chinese);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "late"}));
  EXPECT_EQ(manager.CallBackCount(), 3u);
  journal.clear();
  manager.LanguageType(EnumLanguageType::English);
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "third", "late"}));
}

// --- text helpers --------------------------------------------------------------------------------

TEST_F(LanguageTest, KeyTestAcceptsTextSpaceAndAPlainName) {
  struct Case {
    const char* key;
    bool legal;
    // The key is passed by reference and may be rewritten even when the answer is false, so its
    // final text is checked in each case.
    const char* after;
  };
  // The ends are trimmed first. What remains must split at single spaces into exactly two parts,
  // the first being "Text" with that capital; only then is the key cut down to the second part.
  // The name is checked after the cut, so "Text Open-Init" is refused but already shortened to
  // "Open-Init". "Text  OpenInit" has an empty part between its two spaces and stays whole.
  const Case cases[] = {
      {"  Text Game_Set_Confirm2 \t", true, "Game_Set_Confirm2"},
      {"Text OpenInit", true, "OpenInit"},
      {"Text Open-Init", false, "Open-Init"},
      {"Label OpenInit", false, "Label OpenInit"},
      {"Text Open Init", false, "Text Open Init"},
      {"Text  OpenInit", false, "Text  OpenInit"},
      {"text OpenInit", false, "text OpenInit"},
      {" Text ", false, "Text"},
      {"OpenInit", false, "OpenInit"},
      {"Text 加载", false, "加载"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    // Each case needs a writable copy, since the call changes its argument.
    std::string key = c.key;
    EXPECT_EQ(LanguageManager::TestingKeyLegal(key), c.legal) << '"' << c.key << '"';
    EXPECT_EQ(key, c.after) << '"' << c.key << '"';
  }
}

// Only zero-length entries are dropped. The single space stays, because nothing is trimmed here.
TEST_F(LanguageTest, RemovedNullStringKeepsTheNonEmptyEntriesInOrder) {
  const std::vector<std::string> content{"", "a", "", "", "b c", " ", ""};
  EXPECT_EQ(LanguageManager::RemovedNullString(content), (std::vector<std::string>{"a", "b c", " "}));
  EXPECT_TRUE(LanguageManager::RemovedNullString({}).empty());
}

}  // namespace
