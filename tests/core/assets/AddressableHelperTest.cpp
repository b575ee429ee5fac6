/*
 * Exercises the loads by address, by label and by list of keys against the fixture's small
 * catalogue, then the built-in content, and last the parsing of batch documents. A load finishes
 * on a later frame, so each test that starts one pumps frames before it reads the handle or what
 * the callbacks collected. The loader's reference count per address shows whether a finished load
 * still holds its asset, which is how the auto-releasing forms are told from those that need
 * Release.
 */
#include "core/assets/AddressableHelper.h"

#include "AssetWorldFixture.h"
#include "core/TableHelper.h"
#include "core/assets/ResourcesManager.h"
#include "core/assets/SO_AADownloadBatch.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::AddressableHelper;
using Json = nlohmann::json;

// A null asset reads "(null)", while an asset without a name reads as an empty string, so the two
// can't be confused in the expected lists.
std::string nameOf(const std::shared_ptr<const Json>& json) { return json ? json->value("name", "") : "(null)"; }

class AddressableHelperTest : public AssetWorldFixture {
 protected:
  // The base constructor has already written the files and started the server; catalogue() needs
  // both, for the pack's base URL and the size of car_5.json.
  AddressableHelperTest() { install(catalogue()); }
};

TEST_F(AddressableHelperTest, OneAssetByAddressArrivesOnALaterFrame) {
  const engine::AssetHandle handle = AddressableHelper::LoadAssetAsync<engine::TextAsset>("Assets/_A/Probe/US.txt");
  // Even a small local file isn't ready when the call returns, so callers must wait for isDone()
  // before they use the asset.
  EXPECT_EQ(handle.status(), engine::LoadStatus::Running);
  ASSERT_TRUE(framesUntil([&] { return handle.isDone(); }));
  ASSERT_TRUE(handle.succeeded());
  EXPECT_EQ(handle.as<engine::TextAsset>()->text, "US");
  AddressableHelper::Release(handle);
  EXPECT_EQ(loader().refCount("Assets/_A/Probe/US.txt"), 0);

  engine::log::Capture capture(engine::log::Level::Warn);
  // The catalogue has no entry for this address. The caller still gets a handle that becomes done,
  // and learns of the failure from its status.
  const engine::AssetHandle missing = AddressableHelper::LoadAssetAsync<engine::TextAsset>("Assets/_A/Probe/MX.txt");
  ASSERT_TRUE(framesUntil([&] { return missing.isDone(); }));
  EXPECT_TRUE(missing.failed());
}

TEST_F(AddressableHelperTest, AutoReleaseCallsBackOnlyOnSuccessAndAlwaysLetsGo) {
  std::vector<std::string> got;
  AddressableHelper::LoadAssetAsyncAutoRelease<Json>("Assets/_A/Car/car_3.prefab",
                                                     [&](auto json) { got.push_back(nameOf(json)); });
  engine::log::Capture capture(engine::log::Level::Warn);
  AddressableHelper::LoadAssetAsyncAutoRelease<Json>("Assets/_A/Car/car_7.prefab",  // its file is missing
                                                     [&](auto json) { got.push_back(nameOf(json)); });
  // No handle is kept to poll, so a fixed few frames are pumped. The list must then hold car_3
  // alone: the failed load adds not even a "(null)".
  frame(3);
  EXPECT_EQ(got, (std::vector<std::string>{"car_3"}));
  EXPECT_EQ(loader().refCount("Assets/_A/Car/car_3.prefab"), 0);
  EXPECT_EQ(loader().refCount("Assets/_A/Car/car_7.prefab"), 0);
}

TEST_F(AddressableHelperTest, LabelLoadsCallBackPerAssetAndThenWithTheList) {
  std::vector<std::string> each;
  const engine::AssetHandle handle =
      AddressableHelper::LoadAssetsAsync<Json>("Road", [&](auto json) { each.push_back(nameOf(json)); });
  ASSERT_TRUE(framesUntil([&] { return handle.isDone(); }));
  // Both assets carry the label, and the callbacks come in the order of the catalogue's entries.
  EXPECT_EQ(each, (std::vector<std::string>{"coast", "canyon"}));
  EXPECT_EQ(loader().refCount("Assets/_A/Road/coast.json"), 1) << "held until released";
  AddressableHelper::Release(handle);
  EXPECT_EQ(loader().refCount("Assets/_A/Road/coast.json"), 0);

  // The road splines' form: the list once, the handle released, the assets still usable.
  std::vector<std::shared_ptr<const Json>> roads;
  each.clear();
  AddressableHelper::LoadAssetsAsyncAutoRelease<Json>(
      "Road", [&](const auto& list) { roads = list; }, [&](auto json) { each.push_back(nameOf(json)); });
  frame(3);
  // The list shares ownership of the parsed assets, so they can be read here although the loader's
  // count is back to 0.
  ASSERT_EQ(roads.size(), 2u);
  EXPECT_EQ(nameOf(roads[0]), "coast");
  EXPECT_EQ(nameOf(roads[1]), "canyon");
  EXPECT_EQ(each.size(), 2u);
  EXPECT_EQ(loader().refCount("Assets/_A/Road/coast.json"), 0);

  // A label with one unreadable asset fails as a whole: no list, nothing held.
  bool listed = false;
  engine::log::Capture capture(engine::log::Level::Warn);
  // The label covers car_3, car_4 and car_7, and only the last has no file. The two good loads
  // don't produce a partial list.
  AddressableHelper::LoadAssetsAsyncAutoRelease<Json>("Car", [&](const auto&) { listed = true; });
  frame(3);
  EXPECT_FALSE(listed);
  EXPECT_EQ(loader().refCount("Assets/_A/Car/car_3.prefab"), 0);
}

TEST_F(AddressableHelperTest, KeyListsMergeByAnyOrAllKeys) {
  std::vector<std::string> any, all;
  // "Day" matches coast, and "Road" matches coast and canyon. That makes three matches but two
  // callbacks, since an asset found under several keys is delivered once.
  const auto union_ = AddressableHelper::LoadAssetsAsyncUnion<Json>({"Day", "Road"},
                                                                    [&](auto json) { any.push_back(nameOf(json)); });
  // Only coast carries both labels; canyon has "Road" alone and is left out.
  const auto both = AddressableHelper::LoadAssetsAsyncIntersection<Json>(
      {"Road", "Day"}, [&](auto json) { all.push_back(nameOf(json)); });
  ASSERT_TRUE(framesUntil([&] { return union_.isDone() && both.isDone(); }));
  EXPECT_EQ(any, (std::vector<std::string>{"coast", "canyon"}));
  EXPECT_EQ(all, (std::vector<std::string>{"coast"}));

  std::vector<std::shared_ptr<const Json>> list;
  AddressableHelper::LoadAssetsAsyncAutoReleaseIntersection<Json>({"Road", "Day"},
                                                                  [&](const auto& got) { list = got; });
  frame(3);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(nameOf(list[0]), "coast");
}

// The content-label probe over the real AAKey rows and the built-in catalogue: the US pack's
// probe asset is installed, the MX pack's is not.
class ContentProbeTest : public CoreFixture {
 protected:
  // The tables are reached through static calls, so they are reset after each test to keep one
  // test's tables out of the next.
  ~ContentProbeTest() override { Corvane::TableTool::TableHelper::Reset(); }
};

TEST_F(ContentProbeTest, TheProbeAssetsOfTheAAKeyRowsDecideWhichPackIsInstalled) {
  const auto* rows = Corvane::TableTool::TableHelper::AllTables().AAKey.get();
  ASSERT_NE(rows, nullptr);
  std::map<std::string, engine::AssetHandle> probes;
  engine::log::Capture capture(engine::log::Level::Warn);
  // The ids are taken to run from 1 without a gap, as the loop ends at the first id that has no
  // row. The handles are kept by row name, so the size check below also catches two rows with the
  // same name.
  for (int id = 1; rows->Has("id", id); ++id) {
    const auto& row = rows->GetValue("id", id);
    probes[row.Name] = AddressableHelper::LoadAssetAsync<engine::TextAsset>(row.UrlPath);
  }
  ASSERT_EQ(probes.size(), 2u);
  frame(3);
  EXPECT_TRUE(probes["US"].succeeded());
  EXPECT_TRUE(probes["MX"].failed());
}

TEST_F(ContentProbeTest, BuiltInResourcesByPath) {
  // The builder can be empty: the test needs a registered path that Load can find and instantiate
  // can build.
  world().templates().add("Prefabs/carItem", [](engine::SceneObject&) {});
  const auto card = Vantor::ResourcesManager::Load("Prefabs/carItem");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->path, "Prefabs/carItem");
  ASSERT_NE(world().instantiate(card->path), nullptr);

  // The type asked for decides where the path is looked up. The same path gives null as a template
  // and an asset as a text.
  EXPECT_EQ(Vantor::ResourcesManager::Load("TableTool/allInOne"), nullptr) << "a text, not a template";
  EXPECT_NE(Vantor::ResourcesManager::Load<engine::TextAsset>("TableTool/allInOne"), nullptr);
  EXPECT_EQ(Vantor::ResourcesManager::Load("Prefabs/none"), nullptr);
  engine::log::Capture capture(engine::log::Level::Warn);
  // A path that climbs with ".." gives null, though the same text loads by its plain path above.
  EXPECT_EQ(Vantor::ResourcesManager::Load<engine::TextAsset>("../TableTool/allInOne"), nullptr);

  const Vantor::SO_AADownloadBatch batches = Vantor::SO_AADownloadBatch::Load();
  ASSERT_FALSE(batches.DownLoadBatchList.empty());
  EXPECT_EQ(batches.Batch(0).size(), 8u);
  EXPECT_EQ(batches.Batch(0).front(), "Assets/_A/Car/car_3.prefab");
  EXPECT_TRUE(batches.Batch(5).empty());
}

TEST(DownloadBatchDocument, BadFormsGiveNoBatchesOrSkipTheBadAddresses) {
  engine::log::Capture capture(engine::log::Level::Error);
  struct Case {
    const char* json;
    std::vector<std::vector<std::string>> batches;
  };
  // Inside a batch, entries that are not strings or are empty are dropped and the rest keep their
  // order. An element that is not a list becomes an empty batch, so in the third case "b" stays in
  // batch 1 instead of moving to 0. A list of the wrong type, a missing one or a root that is no
  // object gives no batches.
  const Case cases[] = {
      {R"({"DownLoadBatchList": [["a", "b"], ["c"]]})", {{"a", "b"}, {"c"}}},
      {R"({"DownLoadBatchList": [["a", 3, "", null, "b"]]})", {{"a", "b"}}},
      {R"({"DownLoadBatchList": ["a", ["b"]]})", {{}, {"b"}}},
      {R"({"DownLoadBatchList": {}})", {}},
      {R"({"other": []})", {}},
      {R"([1, 2])", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vantor::SO_AADownloadBatch::FromJson(Json::parse(c.json), "test").DownLoadBatchList, c.batches)
        << c.json;
  }
  // Five of the six documents are malformed, and together they must log at least one error line
  // apiece. The bound is a minimum because one document can hold several bad entries.
  EXPECT_GE(capture.lines().size(), 5u);
}

}  // namespace
}  // namespace core_testing
