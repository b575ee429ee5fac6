/*
 * Tests the settings, the choice of content label, the loading of roads and the count of days
 * between visits. The helpers build a small asset catalogue or region table, and each test then
 * calls ConfigCenter and runs frames until its loads finish. Most state lives in both a public
 * field and the preference store; relaunch() drops the fields and keeps the store, which shows
 * what was really saved. Content has to be installed before the call that loads it.
 */
#include "core/ConfigCenter.h"

#include "core/ShowFPS.h"
#include "core/TableHelper.h"
#include "core/TimeDataMath.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "tests/core/LaunchFixture.h"

#include <fmt/format.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// The helpers here put in place what a load needs: an asset loader over chosen files, and a region
// table with chosen rows.
class ConfigCenterTest : public core_testing::LaunchFixture {
 protected:
  ConfigCenter& config() { return *ConfigCenter::Instance(); }

  // The build's catalogue and content, as the game has them.
  void useBuiltInContent() {
    std::optional<engine::AssetCatalogue> catalogue = engine::AssetCatalogue::loadFile(engine::defaultCatalogueFile());
    // An assertion in a helper returns from the helper alone, so a catalogue that didn't load
    // leaves the test running without this loader.
    ASSERT_TRUE(catalogue);
    installLoader(std::move(*catalogue), engine::defaultCatalogueRoot());
  }
  // A catalogue of the given files, written into the data folder's "content" subfolder.
  struct File {
    // The address is what the game asks for, the text becomes the file's content, and the labels
    // are how a group such as the roads is found.
    std::string address;
    std::string text;
    std::vector<std::string> labels;
  };
  void useContent(const std::vector<File>& files) {
    const std::filesystem::path root = dir.path() / "content";
    std::filesystem::create_directories(root);
    nlohmann::json entries = nlohmann::json::array();
    int n = 0;
    for (const File& file : files) {
      // Files are named by position: the first is f0.txt, the second f1.txt. One test relies on
      // this to move a file away, and a second call overwrites the files of the first.
      const std::string name = fmt::format("f{}.txt", n++);
      // The stream is a temporary, so the file is written and closed by the end of this line,
      // before the loader can read it.
      std::ofstream(root / name) << file.text;
      entries.push_back({{"address", file.address}, {"file", name}, {"type", "text"}, {"labels", file.labels}});
    }
    std::optional<engine::AssetCatalogue> catalogue =
        engine::AssetCatalogue::fromJson({{"version", "1"}, {"entries", entries}}, "test");
    ASSERT_TRUE(catalogue);
    installLoader(std::move(*catalogue), root);
  }
  // The file names in the catalogue are relative, and root is the folder they are looked up in.
  void installLoader(engine::AssetCatalogue catalogue, const std::filesystem::path& root) {
    engine::AssetsByAddress::Options options;
    options.localRoot = root;
    world().addService<engine::AssetsByAddress>(world(), std::move(catalogue), options, nullptr);
  }

  // An "AAKey" table of the given {id, name, probe address} rows.
  static void useRegions(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
    nlohmann::json data = nlohmann::json::array(), ids = nlohmann::json::object(), names = nlohmann::json::object();
    for (const auto& [id, name, address] : rows) {
      // The size before the row is appended is the position the row will get: the first row is
      // indexed as 0, the second as 1. Both indexes must therefore be filled before push_back.
      ids[std::to_string(id)] = data.size();
      names[name] = data.size();
      data.push_back({{"Id", id}, {"Name", name}, {"UrlPath", address}, {"DefOrder", name + "_default"}});
    }
    const nlohmann::json document = {
        {"AAKey", {{"Data", data}, {"IntKeys", {{"id", ids}}}, {"StringKeys", {{"name", names}}}}}};
    const engine::log::Capture quiet(engine::log::Level::Trace);  // the tables this document lacks
    Corvane::TableTool::TableHelper::CreateAllTable(document.dump(), false);
  }

  // Runs frames until `done` holds (at most a second of them).
  template <class Done>
  bool frameUntil(Done done) {
    for (int i = 0; i < 60 && !done(); ++i) frame();
    return done();
  }

  // Makes the smallest useful road: two points in a straight line, 100 units apart on the third
  // axis.
  static std::string road(const std::string& name) {
    return nlohmann::json{{"name", name},
                          {"type", "linear"},
                          {"points", {{{"position", {0, 0, 0}}}, {{"position", {0, 0, 100}}}}}}
        .dump();
  }
};

TEST_F(ConfigCenterTest, AFreshInstallHasEverySwitchOnAndNothingCounted) {
  // An empty catalogue still gives Init a loader to ask; it just finds no roads.
  useContent({});
  config().Init();
  EXPECT_TRUE(config().isVibration);
  EXPECT_TRUE(config().isScreenVibration);
  EXPECT_TRUE(config().isEffict);
  EXPECT_TRUE(config().isHitEffict);
  EXPECT_TRUE(config().isNewPlayer);
  EXPECT_FALSE(config().LowFpsUser());
  EXPECT_EQ(config().Play_num(), 0);
  EXPECT_EQ(config().Finished_Num(), 0);
  EXPECT_EQ(config().alignment_offset, 0.0f);
  EXPECT_EQ(config().rl_speed_offset, 0.0f);
  EXPECT_EQ(config().GetUserLanguage(), "NoSet");
  EXPECT_FALSE(config().hasHap) << "no haptics on this device";
}

TEST_F(ConfigCenterTest, HapticsSupportIsReadAtInit) {
  useContent({});
  // The last argument says that the device has haptics. It must be set before Init, which reads it
  // once into hasHap.
  world().addService<engine::Haptics>().setSink([](const engine::Haptics::Pulse&) {}, true);
  config().Init();
  EXPECT_TRUE(config().hasHap);
}

TEST_F(ConfigCenterTest, SettingsSurviveARestart) {
  // The setters are used without Init, so saving can't depend on the settings having been loaded.
  // Both offsets are exact in binary, which allows the comparison with == after the restart.
  config().Rl_speed_offset(0.5f);
  config().Alignment_offset(-37.25f);
  config().IsVibration(false);
  config().IsScreenVibration(false);
  config().IsEffict(false);
  config().IsHitEffict(false);
  config().IsNewPlayer(false);
  config().LowFpsUser(true);
  config().Play_num(5);
  config().Finished_Num(2);
  config().SetUserLanguage("English");
  relaunch();

  useContent({});
  config().Init();
  // The fields are read directly here, which shows that Init itself filled them and not a getter.
  EXPECT_EQ(config().rl_speed_offset, 0.5f);
  EXPECT_EQ(config().alignment_offset, -37.25f);
  EXPECT_FALSE(config().isVibration);
  EXPECT_FALSE(config().isScreenVibration);
  EXPECT_FALSE(config().isEffict);
  EXPECT_FALSE(config().isHitEffict);
  EXPECT_FALSE(config().isNewPlayer);
  EXPECT_TRUE(config().LowFpsUser());
  EXPECT_EQ(config().play_num, 5);
  EXPECT_EQ(config().Play_num(), 5);
  EXPECT_EQ(config().Finished_Num(), 2);
  EXPECT_EQ(config().UserLanguage(), "") << "the field alone is not read from the store";
  // This getter reads the store and also fills the field, which is why UserLanguage() answers
  // differently before and after it.
  EXPECT_EQ(config().GetUserLanguage(), "English");
  EXPECT_EQ(config().UserLanguage(), "English");
}

TEST_F(ConfigCenterTest, EverySetIsSavedAtOnceSoAKillLosesNothing) {
  config().Init();
  config().Rl_speed_offset(0.5f);
  config().Alignment_offset(-12.5f);
  config().IsVibration(false);
  config().IsNewPlayer(false);
  config().Play_num(7);
  config().SetUserLanguage("English");

  // Killed here: the World never ends, nothing is flushed.
  engine::PreferenceStore file = storeAfterKill();
  // Key names and values are enciphered, so they can only be found with the same cipher key. The
  // fallbacks below differ from the saved values, so a missing entry fails.
  const core::SavedPrefs after(file, core::SavedPrefs::builtInCipherKey());
  EXPECT_EQ(after.getEncFloat("rlspeed", 0), 0.5f);
  EXPECT_EQ(after.getEncFloat("alignment", 0), -12.5f);
  EXPECT_FALSE(after.getBool("isVibration", true));
  EXPECT_FALSE(after.getBool("isNewPlayer", true));
  EXPECT_EQ(after.getEncInt("play_num", 0), 7);
  EXPECT_EQ(after.getEncString("userLanguage", "NoSet"), "English");
}

TEST_F(ConfigCenterTest, SettingsAreReadOnceAndAnsweredFromMemory) {
  config().Init();
  // Written behind the manager's back: it has its values already and does not read again.
  prefs().setBool("isVibration", false);
  // These writes go to the store directly and leave the fields alone.
  prefs().setEncFloat("rlspeed", 3);
  EXPECT_TRUE(config().IsVibration());
  EXPECT_EQ(config().Rl_speed_offset(), 0.0f);
  // The first call reads the store and keeps the answer. It has to come before the write below, or
  // "English" would be read and kept instead.
  EXPECT_EQ(config().GetUserLanguage(), "NoSet");
  prefs().setEncString("userLanguage", "English");
  EXPECT_EQ(config().GetUserLanguage(), "NoSet");

  config().IsVibration(false);
  EXPECT_FALSE(config().IsVibration());
  EXPECT_FALSE(config().isVibration) << "the field is the value the getter answers";
}

// The setters run before Init or any getter. The first read then loads the remaining settings, and
// that load must leave alone what has already been set.
TEST_F(ConfigCenterTest, ASetBeforeTheFirstReadIsNotUndoneByTheLoad) {
  config().IsEffict(false);
  config().Rl_speed_offset(0.25f);
  EXPECT_FALSE(config().IsEffict());
  EXPECT_EQ(config().Rl_speed_offset(), 0.25f);
  EXPECT_TRUE(config().IsVibration()) << "the others load with their defaults";
}

TEST_F(ConfigCenterTest, CountersLoadAsTheLargerOfTheFieldAndTheStore) {
  prefs().setEncInt("play_num", 5);
  prefs().setEncInt("finished_num", 4);
  // The larger value wins for each counter: 9 in memory against 5 in the store gives 9, and 2
  // against 4 gives 4. Progress made before the first read is therefore kept, and the field takes
  // the winning value too.
  config().play_num = 9;  // reached in memory before the first read
  config().finished_Num = 2;
  EXPECT_EQ(config().Play_num(), 9);
  EXPECT_EQ(config().Finished_Num(), 4);
  EXPECT_EQ(config().finished_Num, 4);
}

TEST_F(ConfigCenterTest, TheCountryIdReachesTheOverlay) {
  // One setter updates both the CID field and the text on the overlay.
  config().country_ID("mx");
  EXPECT_EQ(config().CID, "mx");
  ASSERT_NE(ShowFPS::Instance(), nullptr);
  EXPECT_EQ(ShowFPS::Instance()->count_ID, "当前地区mx");
}

// --- the content label -------------------------------------------------------------------------

TEST_F(ConfigCenterTest, TheFirstLaunchProbesTheBuiltInContentAndLaterOnesReadTheStore) {
  // The probe tries the asset named by each row until one loads. It then saves two things:
  // "fenbao125", which records that the probe has run, and the label it found.
  useBuiltInContent();
  int calls = 0;
  engine::log::Capture capture(engine::log::Level::Info);
  config().GetAALable([&] { ++calls; });
  EXPECT_EQ(calls, 0) << "the probe load completes on a later frame";
  ASSERT_TRUE(frameUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(config().AALable, "US");
  EXPECT_TRUE(config().hasAA);
  EXPECT_TRUE(capture.contains("HasAA遍历"));
  EXPECT_TRUE(prefs().getBool("fenbao125", false));
  EXPECT_EQ(prefs().getEncString("AALable", ""), "US");

  // Content isn't installed again by this test, and the callback runs within the call, so the
  // answer comes from the store and not from a probe.
  relaunch();
  config().GetAALable([&] { ++calls; });
  EXPECT_EQ(calls, 2) << "answered at once from the store";
  EXPECT_EQ(config().AALable, "US");
  EXPECT_TRUE(config().hasAA);
}

TEST_F(ConfigCenterTest, RowsAreProbedInIdOrderUntilNoneIsLeft) {
  useRegions({{1, "US", "Probe/US.txt"}, {2, "MX", "Probe/MX.txt"}, {3, "BR", "Probe/BR.txt"}});
  // Each row's probe fails because its asset isn't in the catalogue, which moves the search on to
  // the next id.
  useContent({});  // none of the probe assets is installed
  int calls = 0;
  config().GetAALable([&] { ++calls; });
  ASSERT_TRUE(frameUntil([&] { return calls > 0; }));
  frame(5);
  EXPECT_EQ(calls, 1);
  // The search ends at the first id without a row. It stands one past the last row tried, so the
  // ids have to follow each other without a gap.
  EXPECT_EQ(config().aaIDkey, 4) << "ids 1, 2 and 3 were tried";
  EXPECT_EQ(config().AALable, "US");
  EXPECT_FALSE(config().hasAA);
  // The probe is marked as done even though it found nothing, while the label is left unsaved. The
  // next launch sees the mark without a label and settles for "US" with hasAA false.
  EXPECT_TRUE(prefs().getBool("fenbao125", false));
  EXPECT_EQ(prefs().getEncString("AALable", "none"), "none") << "no label is saved";

  relaunch();
  useContent({});
  config().GetAALable([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  // The position is still at its starting value, so no row was tried.
  EXPECT_EQ(config().aaIDkey, 1) << "never probed again on this install";
  EXPECT_EQ(config().AALable, "US");
  EXPECT_FALSE(config().hasAA);
}

TEST_F(ConfigCenterTest, TheFirstRowWhoseAssetLoadsWins) {
  useRegions({{1, "US", "Probe/US.txt"}, {2, "MX", "Probe/MX.txt"}, {3, "BR", "Probe/BR.txt"}});
  // Row 1 has no asset and fails, row 2 loads and ends the search. Row 3 could load as well but is
  // never reached, so the order of the ids decides.
  useContent({{"Probe/MX.txt", "mx", {}}, {"Probe/BR.txt", "br", {}}});
  bool done = false;
  config().GetAALable([&] { done = true; });
  ASSERT_TRUE(frameUntil([&] { return done; }));
  EXPECT_EQ(config().AALable, "MX");
  EXPECT_TRUE(config().hasAA);
  EXPECT_EQ(config().aaIDkey, 2);
  EXPECT_EQ(prefs().getEncString("AALable", ""), "MX");
}

TEST_F(ConfigCenterTest, ASavedLabelIsUsedOnceTheProbeHasRun) {
  struct Case {
    const char* saved;
    const char* label;
    bool hasAA;
  };
  // A label that is empty or only blanks counts as none: the answer is "US" with hasAA false. No
  // frame runs, so all three cases are answered within the call.
  for (const Case& c : {Case{"MX", "MX", true}, Case{"", "US", false}, Case{"  ", "US", false}}) {
    SCOPED_TRACE(c.saved);
    prefs().setBool("fenbao125", true);
    prefs().setEncString("AALable", c.saved);
    bool done = false;
    config().GetAALable([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(config().AALable, c.label);
    EXPECT_EQ(config().hasAA, c.hasAA);
  }
}

TEST_F(ConfigCenterTest, ASavedLabelThatCannotBeReadIsProbedAgainAndTheBuiltInPackFound) {
  struct Case {
    const char* name;
    std::function<void(core::SavedPrefs&)> save;
  };
  // Three ways a saved label can be useless: text that can't be deciphered, text enciphered with
  // another key, and a readable label that no row carries.
  const Case cases[] = {
      {"garbage", [](core::SavedPrefs& p) { p.store().setString(p.encipheredKey("AALable"), "2not base64 at all"); }},
      {"another cipher key",
       [](core::SavedPrefs& p) {
         // "US" as an install with another key wrote it, found under this key's name.
         core::SavedPrefs other(p.store(), "0123456789abcdef0123456789abcdef");
         // The other store saves under its own enciphered name. Its text is then copied to the
         // name that this key looks for, so the lookup finds an entry but can't decipher it.
         other.setEncString("AALable", "US");
         p.store().setString(p.encipheredKey("AALable"), p.store().getString(other.encipheredKey("AALable"), ""));
       }},
      {"no such row", [](core::SavedPrefs& p) { p.setEncString("AALable", "ZZ"); }},
  };
  useBuiltInContent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark alone would mean that no probe runs; a label that is there but unusable has to
    // override it.
    prefs().setBool("fenbao125", true);
    c.save(prefs());
    engine::log::Capture capture;
    bool done = false;
    config().GetAALable([&] { done = true; });
    EXPECT_FALSE(done) << "not taken from the store: probed";
    ASSERT_TRUE(frameUntil([&] { return done; }));
    EXPECT_TRUE(capture.contains("content label cannot be used"));
    EXPECT_EQ(config().AALable, "US");
    EXPECT_TRUE(config().hasAA) << "the built-in songs stay built in";
    EXPECT_EQ(prefs().getEncString("AALable", ""), "US") << "mended for the next launch";
    // The same center is used for the next case, so the search is set back to the first row.
    config().aaIDkey = 1;
  }
}

TEST_F(ConfigCenterTest, AnEmptyRegionTableGivesUsWithoutAProbe) {
  useRegions({});
  bool done = false;
  config().GetAALable([&] { done = true; });
  // There is no row with id 1, so the search ends before it starts a load and the callback runs
  // within the call.
  EXPECT_TRUE(done) << "nothing to load";
  EXPECT_EQ(config().AALable, "US");
  EXPECT_FALSE(config().hasAA);
}

TEST_F(ConfigCenterTest, ACallDuringAProbeTakesItOver) {
  useBuiltInContent();
  int first = 0, second = 0;
  config().GetAALable([&] { ++first; });
  // The second callback replaces the first while the load goes on. The first caller is never
  // answered, so a caller can't count on its callback if another call follows.
  config().GetAALable([&] { ++second; });
  ASSERT_TRUE(frameUntil([&] { return second > 0; }));
  frame(5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(config().aaIDkey, 1) << "one probe, of row 1";
}

TEST_F(ConfigCenterTest, AProbeWhoseCenterIsGoneEndsQuietly) {
  useBuiltInContent();
  bool called = false;
  config().GetAALable([&] { called = true; });
  // The load is still under way when its owner is destroyed. When it completes in the frames
  // below, it must neither reach the center nor run the callback.
  world().destroy(config().object());
  frame(10);
  EXPECT_FALSE(called);
}

TEST_F(ConfigCenterTest, TheCountryComesFromTheSavedLabelOrTheDevice) {
  useRegions({{1, "US", "Probe/US.txt"}, {2, "MX", "Probe/MX.txt"}});
  struct Case {
    const char* saved;
    const char* device;  // nullptr: the setting is absent
    const char* expected;
    // This is the device's country in capitals, kept even when no row matches it. It stays empty
    // when the device wasn't asked or didn't give a two-letter code.
    const char* real;
  };
  // A saved label counts only if a row carries it, so "BR" falls through to the device. "mx" is
  // put in capitals and matches the MX row. "FR" is remembered as the real country but has no row,
  // so the answer is "US".
  const Case cases[] = {
      {"MX", "us", "MX", ""},  // a saved label wins, whatever the device says
      {"BR", "mx", "MX", "MX"},  // one that names no row is no label
      {"", "mx", "MX", "MX"},
      {"", "FR", "US", "FR"},  // no row named FR
      {"", "France", "US", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.saved) + "/" + c.device);
    prefs().setEncString("AALable", c.saved);
    world().settings().merge({{"device", {{"country", c.device}}}});
    // A case that doesn't ask the device may leave this field as it was, so the value from the
    // case before is cleared first.
    config().realCountryID.clear();
    EXPECT_EQ(config().GetCountryID(), c.expected);
    EXPECT_EQ(config().AALable, c.expected);
    EXPECT_EQ(config().realCountryID, c.real);
  }
}

// --- roads -------------------------------------------------------------------------------------

TEST_F(ConfigCenterTest, TheBuiltInRoadsLoadAndEachCanBeChosen) {
  useBuiltInContent();
  config().Init();
  // Init only starts the load. The flag turns true on a later frame, once the list can be used.
  EXPECT_FALSE(config().SplineComputerloadstate);
  ASSERT_TRUE(frameUntil([&] { return config().SplineComputerloadstate; }));
  std::set<std::string> names;
  for (const auto& each : config().splineComputerList) names.insert(each->name);
  EXPECT_EQ(names, (std::set<std::string>{"road_coast", "road_canyon", "road_skyline"}));

  std::set<std::string> chosen;
  // With three roads and even odds, the chance that 200 picks miss one of them is far below one in
  // a billion.
  for (int i = 0; i < 200; ++i) {
    config().RandomSplineComputer();
    ASSERT_NE(config().spline_computer_level_use, nullptr);
    chosen.insert(config().spline_computer_level_use->name);
  }
  EXPECT_EQ(chosen, names);
}

TEST_F(ConfigCenterTest, UnreadableRoadsAreSkipped) {
  // Of the four files, two are readable roads with the right label. The third has the label but
  // isn't JSON, and the last is a good road that is never asked for because of its label.
  useContent({{"Road/a.json", road("a"), {"Road"}}, {"Road/bad.json", "{not json", {"Road"}},
              {"Road/b.json", road("b"), {"Road"}}, {"Other/c.json", road("c"), {"Other"}}});
  engine::log::Capture capture(engine::log::Level::Warn);
  config().Init();
  ASSERT_TRUE(frameUntil([&] { return config().SplineComputerloadstate; }));
  // The size is asserted first because the next lines read both positions. The order follows the
  // catalogue.
  ASSERT_EQ(config().splineComputerList.size(), 2u);
  EXPECT_EQ(config().splineComputerList[0]->name, "a");
  EXPECT_EQ(config().splineComputerList[1]->name, "b");
  EXPECT_FALSE(capture.lines().empty()) << "the bad road is logged";
}

TEST_F(ConfigCenterTest, WithoutRoadsTheLoadStateStaysFalse) {
  struct Case {
    const char* what;
    std::vector<File> files;
  };
  // The second case is valid JSON but not a road, so loading ends with an empty list, just as it
  // does when no file carries the label.
  const Case cases[] = {
      {"no road label", {}},
      {"no readable road", {{"Road/bad.json", "[]", {"Road"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new center, since the state of an earlier load would otherwise carry over.
    relaunch();
    useContent(c.files);
    config().Init();
    // There is no change to wait for, so a fixed number of frames gives the load time to end.
    frame(10);
    EXPECT_FALSE(config().SplineComputerloadstate);
    EXPECT_TRUE(config().splineComputerList.empty());
    engine::log::Capture capture(engine::log::Level::Error);
    // With an empty list the choice stays null and an error is logged, so callers have to check
    // the pointer before they use it.
    config().RandomSplineComputer();
    EXPECT_EQ(config().spline_computer_level_use, nullptr);
    EXPECT_TRUE(capture.contains("no road"));
  }
}

TEST_F(ConfigCenterTest, AFailedRoadLoadCanBeStartedAgain) {
  useContent({{"Road/a.json", road("a"), {"Road"}}});
  // This is the name useContent gives to its first file. Moving it away after the catalogue is
  // built leaves an entry whose file can't be read.
  const std::filesystem::path file = dir.path() / "content" / "f0.txt";
  std::filesystem::rename(file, dir.path() / "aside.txt");
  config().Init();
  frame(10);
  ASSERT_FALSE(config().SplineComputerloadstate) << "the road file is missing";

  std::filesystem::rename(dir.path() / "aside.txt", file);
  // The file is back, but a load that failed isn't repeated by itself; it has to be asked for.
  config().RetryRoadLoad();
  config().RetryRoadLoad();  // one load at a time
  ASSERT_TRUE(frameUntil([&] { return config().SplineComputerloadstate; }));
  // A second load running beside the first would add the same road again within these frames, and
  // the size would be 2.
  frame(5);
  EXPECT_EQ(config().splineComputerList.size(), 1u);
  config().RetryRoadLoad();  // loaded: nothing more
  frame(5);
  EXPECT_EQ(config().splineComputerList.size(), 1u);
}

// --- days since the last hall visit ------------------------------------------------------------

TEST_F(ConfigCenterTest, DaysSinceTheLastVisitAreWholeDaysAndSavedEachTime) {
  // With no earlier visit saved, the days are counted from the first day of year 1. The call then
  // saves the current time, so each later result is measured from the call before it.
  EXPECT_EQ(TimeDataMath::SubDays(), 739011) << "2024-05-06 10:00 since 0001-01-01";
  EXPECT_EQ(prefs().getDate("login_old"), now);

  now += hours{13};
  EXPECT_EQ(TimeDataMath::SubDays(), 0) << "13 hours later, past midnight";
  // 71 hours after the previous call make 2 whole days; the remaining 23 hours are dropped, not
  // rounded up.
  now += hours{24 * 3 - 1};
  EXPECT_EQ(TimeDataMath::SubDays(), 2) << "71 hours";
  // The difference is minus 5 days, and its size without the sign is returned.
  now -= hours{24 * 5};
  EXPECT_EQ(TimeDataMath::SubDays(), 5) << "the clock set back counts as well";
}

}  // namespace
