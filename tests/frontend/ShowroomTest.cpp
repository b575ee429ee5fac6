// The showroom behind the hall's pages: the address chain of cars 3..6 (a model that fails is
// logged and the chain goes on), the car asked for shown once its model is there, the
// turntable turning by itself and under a drag, the shop's choice and the previous/next buttons.
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/assets/AssetServices.h"
#include "core/assets/MyAAManager.h"
#include "engine/assets/AssetsByAddress.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "frontend/ChooseCarShop.h"
#include "frontend/HallBgMove.h"
#include "frontend/HallCNManager.h"
#include "frontend/HallPageFixture.h"
#include "frontend/NavigationBtn.h"
#include "frontend/RoleHall.h"
#include "gameplay/PointerHandleEvent.h"
#include "scenes/UiBuilder.h"
#include "scenes/hall/ShowroomBuilder.h"
#include "support/PumpUntil.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Most tests take the hall's own showroom and wait until its chain of car models has ended; one
// builds a second showroom to watch the chain at work. The showroom's list of cars grows as the
// chain goes on, with a null where a model failed, so a place in the list stays the car's index.
// Tests change the car through the player's saved choice, the shop or the buttons, then compare
// the model shown with the one at that index. The derived fixture breaks one catalogue entry
// before the hall starts.
class ShowroomTest : public frontend_testing::HallPageFixture {
 protected:
  void reachShowroom() {
    reachHall();
    showroom = HallCNManager::Instance()->roleHall.get();
    ASSERT_NE(showroom, nullptr);
    waitLoaded(*showroom);
  }
  // Runs frames until the chain has ended, whether or not each model loaded, so a failed car does
  // not hold it up.
  void waitLoaded(const RoleHall& room) {
    ASSERT_TRUE(testing_support::pumpUntil([this] { frame(); }, [&] { return room.loadingDone(); }));
  }
  // A second showroom built as the hall builds its own, after the cached models were released,
  // so its chain loads afresh.
  RoleHall& freshShowroom() {
    Vantor::MyAAManager& aa = *Vantor::MyAAManager::Instance();
    for (int i = RoleHall::kFirstLoadedCar; i <= RoleHall::kLastLoadedCar; ++i) aa.Release(RoleHall::CarAddress(i));
    engine::World::BuildScope scope(world());
    scenes::UiBuilder b{world(), engine::text::Font::loadDefault()};
    // The hall's first showroom stays in the scene and `showroom` still points at it, so a test
    // must use the room returned here.
    return scenes::hall::buildShowroom(b, *world().findObject("Canvas"));
  }
  // The chain must have passed this index already, since at() throws for a place not yet in the
  // list. A null result means the model failed.
  [[nodiscard]] engine::SceneObject* model(const RoleHall& room, int index) const {
    return room.cars.at(static_cast<size_t>(index)).get();
  }

  RoleHall* showroom = nullptr;
};

TEST_F(ShowroomTest, CarsThreeToSixLoadInTurnIntoTheShowroomsLayerAndOnlyTheCarInUseShows) {
  reachShowroom();
  ASSERT_EQ(showroom->cars.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    engine::SceneObject* car = model(*showroom, i);
    ASSERT_NE(car, nullptr) << i;
    EXPECT_EQ(car->activeSelf(), i == 0) << i;
    EXPECT_EQ(car->layer(), showroom->object().layer()) << "drawn by the showroom camera: " << i;
    ASSERT_GT(car->childCount(), 0u) << i;
    // A camera picks what to draw by each object's own layer, so the layer has to be set on a
    // model's children as well as on its root.
    EXPECT_EQ(car->child(0)->layer(), showroom->object().layer()) << i;
  }
  EXPECT_NE(showroom->object().layer(), 0) << "apart from the hall's own camera";
}

TEST_F(ShowroomTest, TheCarAskedForShowsOnceItsModelArrives) {
  reachShowroom();
  // Chosen before the room is built, so the room starts out wanting a car it does not have yet.
  PlayerCenter::Instance()->CarIndex(5);
  RoleHall& room = freshShowroom();
  EXPECT_EQ(room.shownModel(), nullptr) << "car 5 is still loading";
  // Stops at the frame in which car 5 takes its place, to catch the room showing it while car 6 is
  // still to come.
  ASSERT_TRUE(testing_support::pumpUntil([this] { frame(); }, [&] { return room.cars.size() > 5; }));
  EXPECT_FALSE(room.loadingDone()) << "car 6 comes one load later";
  EXPECT_EQ(room.shownModel(), model(room, 5));
  waitLoaded(room);
  EXPECT_EQ(room.shownModel(), model(room, 5));
}

TEST_F(ShowroomTest, TheTurntableTurnsThirtyDegreesASecondAndFollowsADrag) {
  reachShowroom();
  const float before = showroom->rotateY;
  const float discBefore = showroom->rotateYy;
  wait(1.0);
  // At 30 degrees a second, 0.6 degrees is 0.02 s of turning, the room left for a wait that ends
  // on a whole frame.
  EXPECT_NEAR(showroom->rotateY - before, 30, 0.6f);
  EXPECT_NEAR(showroom->rotateYy - discBefore, 30, 0.6f);
  const glm::vec3 angles = showroom->car_shop->transform().localEulerAngles();
  // rotateY keeps growing past 360 while the transform gives an angle within one turn, so 390
  // would have to be compared as 30.
  EXPECT_NEAR(angles.y, std::fmod(showroom->rotateY, 360.0f), 0.01f);

  // A drag a quarter of the screen to the left turns it a quarter round.
  const float width = static_cast<float>(world().service<engine::input::Input>()->windowSize().x);
  engine::ui::PointerEventData drag;
  // A full screen width is a full turn and left counts as positive, so -width / 4 adds 90 degrees.
  drag.delta = {-width / 4, 0};
  const float atDrag = showroom->rotateY;
  // Invoked directly with no frame in between, so the turntable's own turning adds nothing to the
  // 90.
  showroom->dragArea->OnDragEvent.invoke(drag);
  EXPECT_NEAR(showroom->rotateY - atDrag, 90, 0.01f);
}

TEST_F(ShowroomTest, TheShopsChoiceShowsThatCarAndLeavingTheShopShowsTheCarInUse) {
  reachShowroom();
  auto& nav = *world().findFirst<NavigationBtn>();
  nav.OnClickBtn(NavigationBtn::SHOP);
  wait(0.6);
  EXPECT_EQ(showroom->state, HallCarState::shop);
  // Choosing in the shop only shows the car. Car 0 stays the one in use, which is why it returns
  // when the shop is left.
  world().findFirst<ChooseCarShop>()->ChildChoose(6);
  EXPECT_EQ(showroom->shownModel(), model(*showroom, 6));
  nav.OnClickBtn(NavigationBtn::MUSIC);
  wait(0.6);
  EXPECT_EQ(showroom->shownModel(), model(*showroom, 0));
}

TEST_F(ShowroomTest, ThePreviousAndNextButtonsTakeTheNeighbourIntoUseWrappingRound) {
  reachShowroom();
  HallBgMove& buttons = *world().findFirst<HallBgMove>();
  struct Case {
    int from;
    bool next;
    int to;
  };
  int reports = 0;
  // The first two cases go over the ends: next from 6 gives 0, and previous from 0 gives 6.
  for (const Case& c : {Case{6, true, 0}, Case{0, false, 6}, Case{3, true, 4}, Case{4, false, 3}}) {
    PlayerCenter::Instance()->CarIndex(c.from);
    (c.next ? buttons.nextcar : buttons.lastcar)->press();
    EXPECT_EQ(PlayerCenter::Instance()->CarIndex(), c.to) << c.from;
    EXPECT_EQ(core::SavedPrefs::of(world()).getEncInt("carIndex", -1), c.to) << c.from;
    EXPECT_EQ(showroom->shownModel(), model(*showroom, c.to)) << c.from;
    // Both directions report as the shop's USE does.
    EXPECT_EQ(hostCallsWith("\"car_use_click\"").size(), static_cast<size_t>(++reports)) << c.from;
    // The host gets the index plus one, so car 6 is reported as 7. The four cases end on different
    // cars, so each number is found once.
    EXPECT_EQ(hostCallsWith(fmt::format("\"car_use_click\":{}", c.to + 1)).size(), 1u) << c.from;
  }
}

// The hall with the address catalogue changed so that car 4's model file is missing.
class BrokenCarShowroomTest : public ShowroomTest {
 protected:
  // The changed catalogue has to be in place before a test body starts the hall, since the
  // showroom asks for its models from then on. The file on disk is left as it is.
  BrokenCarShowroomTest() {
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(engine::defaultCatalogueFile()));
    for (nlohmann::json& entry : catalogue["entries"]) {
      if (entry.value("address", "") == RoleHall::CarAddress(4)) entry["file"] = "Assets/_A/Car/missing_car_4.json";
    }
    engine::AssetsByAddress::Options options;
    options.localRoot = engine::defaultCatalogueRoot();
    world().addService<engine::AssetsByAddress>(world(), *engine::AssetCatalogue::fromJson(catalogue, "test"), options,
                                                &Vantor::AssetServices::HttpOf(world()));
  }
  // A member, so that it is already listening when the chain meets the missing file.
  engine::log::Capture log{engine::log::Level::Warn};
};

TEST_F(BrokenCarShowroomTest, AModelThatFailsIsLoggedTheChainGoesOnAndABuiltInCarStandsIn) {
  reachShowroom();
  // The failed car keeps its place in the list as a null. Without it cars 5 and 6 would move down
  // to the wrong index.
  ASSERT_EQ(showroom->cars.size(), 7u);
  EXPECT_EQ(model(*showroom, 4), nullptr);
  for (int i : {3, 5, 6}) EXPECT_NE(model(*showroom, i), nullptr) << "loaded after the failure: " << i;
  EXPECT_TRUE(log.contains("car model 4 did not load", "showroom"));

  struct Case {
    int index;
    int shown;  // -1: none
  };
  // Car 4 has no model, so car 0 is shown for it. An index outside the list, 9 or -1, shows
  // nothing and takes away the car shown before.
  for (const Case& c : {Case{4, 0}, Case{6, 6}, Case{2, 2}, Case{9, -1}, Case{-1, -1}}) {
    showroom->ChangeCarShow(c.index);
    EXPECT_EQ(showroom->shownModel(), c.shown < 0 ? nullptr : model(*showroom, c.shown)) << c.index;
  }
}

}  // namespace
