// The scenery recyclers: the rings move one segment per one-second check to the front of the
// row once the player is 10 past its CreatePoint, stop when switched off (the finish does
// it for the hub's ring), the floors leapfrog, and the backdrop keeps its distance to the
// camera.
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "gameplay/Far.h"
#include "gameplay/MapCreate.h"
#include "gameplay/SecondMapManager.h"
#include "gameplay/WinCheck.h"
#include "tests/gameplay/CarFixture.h"

#include <gtest/gtest.h>

namespace gameplay_testing {
namespace {

class SceneryTest : public RunFixture {
 protected:
  SceneryTest() : player(&world().createObject("Player")) {}

  // A ring of `count` segments 100 long from z = 0, each with its CreatePoint at its end.
  template <class Ring>
  Ring& makeRing(int count) {
    engine::SceneObject& root = world().createObject("ring");
    root.transform().setPosition({5, -11, 0});
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& seg = world().createObject("segment", &root);
      seg.transform().setLocalPosition({0, 0, 100.0f * static_cast<float>(i)});
      world().createObject("CreatePoint", &seg).transform().setLocalPosition({0, 0, 100});
    }
    return root.addComponent<Ring>();
  }

  static std::vector<float> segmentZs(const SceneryRing& ring) {
    std::vector<float> zs;
    for (size_t i = 0; i < ring.object().childCount(); ++i) zs.push_back(ring.object().child(i)->transform().position().z);
    return zs;
  }

  void playerAt(float z) { player->transform().setPosition({0, 0, z}); }

  engine::SceneObject* player;
};

TEST_F(SceneryTest, RingsMoveOneSegmentPerCheckToTheFrontOfTheRow) {
  MapCreate& ring = makeRing<MapCreate>(MapCreate::mapNum);
  ASSERT_TRUE(ring.isMove);
  EXPECT_EQ(ring.creatPoints.front(), glm::vec3(5, -11, 100));
  runFor(0.5);  // each window below then holds one check, in its middle
  playerAt(110);  // exactly 10 past the first CreatePoint: not yet
  runFor(1.0);
  EXPECT_EQ(segmentZs(ring), (std::vector<float>{0, 100, 200, 300, 400, 500}));
  playerAt(450);  // four segments behind, yet one moves per check
  runFor(1.0);
  EXPECT_EQ(segmentZs(ring), (std::vector<float>{600, 100, 200, 300, 400, 500}));
  EXPECT_EQ(ring.nowIndex, 1);
  EXPECT_FLOAT_EQ(ring.creatPoints[0].z, 700);
  EXPECT_FLOAT_EQ(ring.object().child(0)->transform().position().x, 5) << "x and y are kept";
  runFor(2.0);
  EXPECT_EQ(segmentZs(ring), (std::vector<float>{600, 700, 800, 300, 400, 500}));

  ring.isMove = false;
  runFor(3.0);
  EXPECT_EQ(segmentZs(ring), (std::vector<float>{600, 700, 800, 300, 400, 500}));
}

TEST_F(SceneryTest, TheSecondRingWrapsAroundItsFiveSegments) {
  MapMove& ring = makeRing<MapMove>(MapMove::mapNum);
  runFor(0.5);
  for (int check = 0; check < 6; ++check) {
    playerAt(1000.0f * static_cast<float>(check + 1));
    runFor(1.0);
  }
  // Each jumped to where the one furthest ahead ended: the first twice.
  EXPECT_EQ(segmentZs(ring), (std::vector<float>{1000, 600, 700, 800, 900}));
  EXPECT_EQ(ring.nowIndex, 1);
}

TEST_F(SceneryTest, FloorsLeapfrogTwoFloorLengthsAhead) {
  engine::SceneObject& root = world().createObject("SecondMapManager");
  auto tile = std::make_shared<engine::render::Mesh>(engine::primitives::plane());
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& floor = world().createObject("floor", &root);
    floor.transform().setLocalPosition({0, 0, 100.0f * static_cast<float>(i)});
    engine::SceneObject& ground = world().createObject("ground", &floor);
    ground.transform().setLocalScale({10, 1, 10});  // 100 x 100
    ground.addComponent<engine::MeshRenderer>(tile, nullptr);
  }
  auto& floors = root.addComponent<SecondMapManager>();
  frame();
  runFor(0.5);
  EXPECT_FLOAT_EQ(floors.floor_len, 100);
  EXPECT_FALSE(floors.isone);
  struct Case {
    float playerZ;
    float floor1Z, floor2Z;
  };
  // The watched floor starts as the second; the player must be more than 20 past it.
  const Case cases[] = {{120, 0, 100}, {121, 200, 100}, {220, 200, 100}, {221, 200, 300}, {900, 400, 300}, {900, 400, 500}};
  for (const Case& c : cases) {
    playerAt(c.playerZ);
    runFor(1.0);
    EXPECT_FLOAT_EQ(floors.floor1->transform().position().z, c.floor1Z) << "player at " << c.playerZ;
    EXPECT_FLOAT_EQ(floors.floor2->transform().position().z, c.floor2Z) << "player at " << c.playerZ;
  }
}

// Moves the camera forward every frame in the per-frame phase.
struct CameraDolly : engine::Behaviour {
  void onUpdate() override { transform().setPosition(transform().position() + glm::vec3(0, 0, 7)); }
};

TEST_F(SceneryTest, TheBackdropKeepsItsDistanceAheadOfTheCamera) {
  engine::SceneObject& camera = world().createObject("Main Camera");
  camera.transform().setPosition({0, 9, -8});
  camera.addComponent<CameraDolly>();
  engine::SceneObject& backdrop = world().createObject("far");
  backdrop.transform().setPosition({3, -11, 430});
  backdrop.addComponent<far>();
  frame();
  const float offset = backdrop.getComponent<far>()->offset;
  EXPECT_FLOAT_EQ(offset, 438);
  frame(10);
  EXPECT_FLOAT_EQ(backdrop.transform().position().z, camera.transform().position().z + offset);
  EXPECT_EQ(glm::vec2(backdrop.transform().position()), glm::vec2(3, -11));
}

class FinishStopsTheRing : public CarFixture {};

TEST_F(FinishStopsTheRing, TheFinishSwitchesTheHubsRingOff) {
  world().registerScene("GameResult", [](engine::World&, engine::Scene&) {});
  engine::SceneObject& root = world().createObject("MapCreate");
  for (int i = 0; i < MapCreate::mapNum; ++i) world().createObject("CreatePoint", &world().createObject("segment", &root));
  hub->mapCreate1 = root.addComponent<MapCreate>();
  engine::SceneObject* obj = world().instantiate("WinCheck", blockParent);
  auto* finish = obj->getComponent<WinCheck>();
  finish->SetRandom(std::make_unique<SeededRandom>(3));
  finish->InitStart(std::vector<float>{-2, 0, 2}, 3000);
  ASSERT_TRUE(hub->mapCreate1->isMove);
  engine::Contact byCar;
  byCar.otherObject = role->tran_child;
  world().sendContact(*obj, engine::ContactPhase::TriggerEnter, byCar);
  EXPECT_FALSE(hub->mapCreate1->isMove);
}

}  // namespace
}  // namespace gameplay_testing
