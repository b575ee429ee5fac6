/*
 * Boots the game headlessly and checks which managers its first frames create, in what order, and
 * that a country picker in test mode holds the boot in its scene. The tests read the root objects
 * of the persistent scene by name, so a manager counts as made once an object with its name is
 * kept there. The checks must follow boot(), which loads Gameroot and steps one frame.
 */
#include "GameFixture.h"

#include "devtools/TzInGameNationalitySelect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "scenes/roots/GamerootScene.h"

#include <algorithm>

namespace scenes_testing {
namespace {

class BootOrderTest : public GameFixture {
 protected:
  // The kept objects in the order they were made: each manager makes its own on first use.
  std::vector<std::string> keptObjects() {
    std::vector<std::string> names;
    engine::Scene& kept = world().persistentScene();
    for (size_t i = 0; i < kept.rootCount(); ++i) names.push_back(kept.root(i)->name());
    return names;
  }
  // Where each name first appears, or -1.
  std::vector<long> positionsOf(const std::vector<std::string>& wanted) {
    const std::vector<std::string> names = keptObjects();
    std::vector<long> positions;
    for (const std::string& name : wanted) {
      // The first match counts, so a later object of the same name changes nothing. With kept
      // names A, B, A, asking for B, A, C gives 1, 0, -1.
      const auto it = std::find(names.begin(), names.end(), name);
      positions.push_back(it == names.end() ? -1 : static_cast<long>(it - names.begin()));
    }
    return positions;
  }
};

TEST_F(BootOrderTest, TheManagersAreMadeInTheirFixedOrderOnTheBootScenesFirstFrame) {
  boot();
  frame();
  const std::vector<std::string> order = {"Vantor.FpsTool",      "QuenorSdk",   "Vantor.PanelManager",
                                          "ConfigCenter",        "MusicCenter", "PlayerCenter",
                                          "SoundManager",        "LanguageManager", "CoinStarManager",
                                          "Vantor.GetPointPath"};
  const std::vector<long> positions = positionsOf(order);
  for (size_t i = 0; i < order.size(); ++i) {
    // Ends the test at a missing manager, because its -1 would pass as earlier than the next one.
    ASSERT_GE(positions[i], 0) << order[i] << " was not made; kept: " << testing::PrintToString(keptObjects());
    if (i > 0) {
      EXPECT_LT(positions[i - 1], positions[i]) << order[i - 1] << " before " << order[i];
    }
  }
  EXPECT_TRUE(world().isLoadPending() || world().activeSceneName() == "LoadHall");
}

TEST_F(BootOrderTest, WithTheCountryPickerInTestModeTheBootStaysInGameroot) {
  world().registerScene("Gameroot", [](engine::World& w, engine::Scene&) {
    w.createObject("Picker").addComponent<TzTools::TzInGameNationalitySelect>().isTestMode = true;
    w.createObject("GamerootScene").addComponent<Vantor::GamerootScene>();
  });
  boot();
  // Half a second at 1/60 s, far more than the two frames in which the ordinary boot moves on.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(world().activeSceneName(), "Gameroot");
  EXPECT_GE(positionsOf({"Vantor.GetPointPath"})[0], 0) << "every manager is still made";
}

}  // namespace
}  // namespace scenes_testing
