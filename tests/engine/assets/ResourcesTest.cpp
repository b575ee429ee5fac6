/*
 * Checks asset lookup against real files in a temporary folder with two roots, "generated"
 * searched before "assets". The fixture writes small JSON, text, image and sound files and
 * registers two templates, then the tests load them by path without extension, with or without a
 * type, singly or by folder. Failed lookups must give null or an empty list, and where a warning
 * is expected a log capture is opened before the call. The final test needs no files: it checks
 * how the root list is read from settings.
 */
#include "engine/assets/Resources.h"

#include "AssetTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Runs after resources_ is constructed, so the lookups must see files and templates added later
  // than that.
  void SetUp() override {
    first_ = dir_.path() / "generated";
    second_ = dir_.path() / "assets";
    asset_test::write(first_ / "TableTool/allInOne.json", R"({"tables": 20})");
    asset_test::write(first_ / "Notes/readme.txt", "plain words");
    // Same path with two extensions, and different contents, so a test can tell which file was
    // picked.
    asset_test::write(first_ / "Both/item.json", R"({"from": "json"})");
    asset_test::write(first_ / "Both/item.txt", "from txt");
    asset_test::write(first_ / "Res/carImg/0.png", asset_test::pngBytes());
    asset_test::write(first_ / "Sound/win.wav", asset_test::wavBytes());
    asset_test::write(first_ / "Shared/thing.json", R"({"root": "first"})");
    // Repeats a path from the first root with other contents, to show which root answers.
    asset_test::write(second_ / "Shared/thing.json", R"({"root": "second"})");
    asset_test::write(second_ / "Shared/other.json", R"({"root": "second only"})");
    asset_test::write(first_ / "Shared/picture.png", asset_test::pngBytes());
    asset_test::write(first_ / "Broken/bad.json", "{ not json");
    templates_.add("UIPanel/LoadHallPanel", [](SceneObject&) {});
    templates_.add("UIPanel/NetErrPanel", [](SceneObject&) {});
  }

  testing_support::TempDir dir_;
  std::filesystem::path first_, second_;
  TemplateRegistry templates_;
  // Members are built in declaration order, so dir_ and templates_ must stay above this one, which
  // uses both. They are also destroyed after it.
  Resources resources_{{dir_.path() / "generated", dir_.path() / "assets"}, templates_};
};

TEST_F(ResourcesTest, FindsEachKindByPathWithoutExtension) {
  const auto tables = resources_.load<nlohmann::json>("TableTool/allInOne");
  ASSERT_TRUE(tables);
  EXPECT_EQ((*tables)["tables"], 20);

  const auto text = resources_.load<TextAsset>("Notes/readme");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "plain words");

  const auto texture = resources_.load<render::Texture>("Res/carImg/0");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 3);

  const auto clip = resources_.load<AudioClip>("Sound/win");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleCount(), 441u);
  // The name is the last part of the path: "Sound/win" gives "win".
  EXPECT_EQ(clip->name(), "win");

  // A JSON file also reads as text.
  const auto tablesText = resources_.load<TextAsset>("TableTool/allInOne");
  ASSERT_TRUE(tablesText);
  EXPECT_EQ(tablesText->text, R"({"tables": 20})");
}

TEST_F(ResourcesTest, ExtensionOrderAndRootOrderDecide) {
  // Untyped: .json before .txt; typed text: .txt before .json.
  const AssetPtr any = resources_.load("Both/item");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->type(), AssetType::Json);
  EXPECT_EQ(resources_.load<TextAsset>("Both/item")->text, "from txt");
  // The first root wins; the second still serves what the first lacks.
  EXPECT_EQ((*resources_.load<nlohmann::json>("Shared/thing"))["root"], "first");
  EXPECT_EQ((*resources_.load<nlohmann::json>("Shared/other"))["root"], "second only");
  // Untyped finds textures and audio too.
  EXPECT_EQ(resources_.load("Res/carImg/0")->type(), AssetType::Texture);
  EXPECT_EQ(resources_.load("Sound/win")->type(), AssetType::Audio);
}

TEST_F(ResourcesTest, MissingWrongKindAndBrokenGiveNull) {
  EXPECT_FALSE(resources_.load<nlohmann::json>("TableTool/missing"));
  // The path exists, but just as JSON, so asking for a texture gives null instead of the wrong
  // kind of asset.
  EXPECT_FALSE(resources_.load<render::Texture>("TableTool/allInOne"));
  EXPECT_FALSE(resources_.load("TableTool/allInOne.json"));  // paths carry no extension
  // The capture must exist before the load, since it is what receives the parse warning.
  log::Capture capture(log::Level::Warn);
  EXPECT_FALSE(resources_.load<nlohmann::json>("Broken/bad"));
  EXPECT_TRUE(capture.contains("not valid JSON"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoots) {
  // A real file beside the roots. "../secret" and "TableTool/../../secret" both resolve to it from
  // "generated", so a null result there cannot come from the file being absent.
  asset_test::write(dir_.path() / "secret.json", "{}");
  for (const std::string_view path : {"../secret", "/etc/passwd", "TableTool\\allInOne", "TableTool/../../secret",
                                      "./TableTool/allInOne", "TableTool//allInOne", ""}) {
    SCOPED_TRACE(path);
    // A fresh capture per path, so a warning for one path cannot satisfy the check for the next.
    log::Capture capture(log::Level::Warn);
    EXPECT_FALSE(resources_.load(path, AssetType::Json));
    EXPECT_FALSE(resources_.load(path));
    EXPECT_TRUE(capture.contains("refused resource path"));
    EXPECT_FALSE(resources_.exists(path, AssetType::Json));
  }
  log::Capture capture(log::Level::Warn);
  // From the first root "../generated" leads back to that same root, and it is still refused
  // because of its form, not because of where it ends up.
  EXPECT_TRUE(resources_.loadAll("../generated", AssetType::Json).empty());
  EXPECT_TRUE(capture.contains("refused resource folder"));
}

TEST_F(ResourcesTest, TemplatesComeFromTheRegistry) {
  const auto panel = resources_.load<TemplateAsset>("UIPanel/LoadHallPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->path, "UIPanel/LoadHallPanel");
  // No file has this path, so the untyped lookup has to reach the template registry as well.
  EXPECT_EQ(resources_.load("UIPanel/LoadHallPanel")->type(), AssetType::Template);
  EXPECT_FALSE(resources_.load<TemplateAsset>("UIPanel/Missing"));

  const auto panels = resources_.loadAll("UIPanel", AssetType::Template);
  // The count matches the two registered templates. Their name order is also their registration
  // order, so the checks below do not tell the two apart.
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0]->name(), "LoadHallPanel");
  EXPECT_EQ(panels[1]->name(), "NetErrPanel");
}

TEST_F(ResourcesTest, LoadsAFolderAcrossRootsByName) {
  // The roots hold three JSON files here but two distinct names: "thing" in both, "other" in the
  // second. The duplicate is merged in favour of the first root, and picture.png is left out by
  // type.
  const auto json = resources_.loadAll("Shared", AssetType::Json);
  ASSERT_EQ(json.size(), 2u);
  // "other" comes from the second root yet sorts ahead of "thing", so results are ordered by name
  // over both roots, not root by root.
  EXPECT_EQ(json[0]->name(), "other");
  EXPECT_EQ(json[1]->name(), "thing");
  EXPECT_EQ((*json[1]->as<nlohmann::json>())["root"], "first");
  const auto pictures = resources_.loadAll("Shared", AssetType::Texture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->name(), "picture");
  EXPECT_TRUE(resources_.loadAll("Nowhere", AssetType::Json).empty());
}

TEST_F(ResourcesTest, HeldAssetsAreShared) {
  const AssetPtr a = resources_.load("TableTool/allInOne", AssetType::Json);
  const AssetPtr b = resources_.load("TableTool/allInOne", AssetType::Json);
  // While a is still held, a second load returns the same object, not an equal copy.
  EXPECT_EQ(a.get(), b.get());
  // The type is part of an asset's identity: the same file read as text is a separate object from
  // its JSON form.
  EXPECT_NE(resources_.load("TableTool/allInOne", AssetType::Text).get(), a.get());
}

TEST(ResourceRootsTest, SettingsOverrideTheDefaultsOnlyWhenValid) {
  const std::vector<std::filesystem::path> fallback{"a", "b"};
  EXPECT_EQ(Resources::rootsFromSettings(Settings{}, fallback), fallback);
  EXPECT_EQ(Resources::rootsFromSettings(Settings{{{"resources", {{"roots", {"x", "y"}}}}}}, fallback),
            (std::vector<std::filesystem::path>{"x", "y"}));
  // Opened after the valid cases, so the count at the end covers just the two rejected settings.
  log::Capture capture(log::Level::Warn);
  // One entry that is not a string rejects the whole list; "x" is not kept on its own.
  EXPECT_EQ(Resources::rootsFromSettings(Settings{{{"resources", {{"roots", {"x", 3}}}}}}, fallback), fallback);
  // A bare string is not accepted as a list of one.
  EXPECT_EQ(Resources::rootsFromSettings(Settings{{{"resources", {{"roots", "x"}}}}}, fallback), fallback);
  EXPECT_EQ(capture.count("resources.roots"), 2u);
}

}  // namespace
}  // namespace engine
