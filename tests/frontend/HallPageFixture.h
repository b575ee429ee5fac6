#pragma once
// The real hall reached through the boot and the catalogue, with analytics in the "shushu"
// scheme so the pages' reports reach the host.
#include "platform/DiVudAdedure.h"
#include "scenes/GameFixture.h"
#include "scenes/roots/LoadHallScene.h"

namespace frontend_testing {

class HallPageFixture : public scenes_testing::GameFixture {
 protected:
  HallPageFixture() { Vantor::LoadHallScene::afterLoading = "Hall"; }
  ~HallPageFixture() override { Vantor::LoadHallScene::afterLoading = "LoadGame"; }

  void reachHall() {
    boot();
    ASSERT_TRUE(runUntilScene("Hall", 60));
    wait(1.0);
    Vantor::DiVudAdedure::Instance()->dotType = Vantor::DotType::shushu;
  }
  void wait(double seconds) {
    const double end = world().time().unscaledTime() + seconds;
    while (world().time().unscaledTime() < end) frame();
  }
};

}  // namespace frontend_testing
