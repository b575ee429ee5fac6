// The engine's own readers accept the generated catalogue and roads as they are.
#include "ContentFixture.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/spline/RoadSplineLoader.h"

#include <algorithm>

namespace content_test {
namespace {

TEST(EngineReadsContent, AddressCatalogueKeepsEveryEntry) {
  const auto catalogue = engine::AssetCatalogue::loadFile(kGenerated / "Catalogue/catalog.json");
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->entries().size(), addressCatalog()["entries"].size()) << "an entry was refused";
  for (const auto& e : catalogue->entries()) {
    EXPECT_FALSE(catalogue->isRemote(e)) << e.address;
    EXPECT_TRUE(std::filesystem::exists(kGenerated / e.file)) << e.address;
  }
  EXPECT_EQ(catalogue->resolve("Sound").size(), 17u);
  EXPECT_EQ(catalogue->resolve("Road").size(), 3u);
}

TEST(EngineReadsContent, EveryRoadIsLongerThanTheLongestLevelNeeds) {
  double lastNote = 0.0;
  for (const auto& s : manifest()["songs"]) lastNote = std::max(lastNote, s["lastNoteMs"].get<double>());
  // A downloadable song may run six minutes: its last notes must not pile up on the road's end.
  const double needed = levelEndLength(std::max(lastNote, 360'000.0)) + 1200.0;
  for (const auto& address : addressesWithLabel("Road")) {
    const auto road = engine::loadRoadSpline(kGenerated / (*findAddress(address))["file"].get<std::string>());
    ASSERT_TRUE(road.has_value()) << address;
    EXPECT_GT(road->spline.length(), needed) << address;
  }
}

}  // namespace
}  // namespace content_test
