// The road mesh and the tunnels on hand-made straight roads at speed 50: the clip end, the
// tunnel row's thresholds (a tunnel needs 200 of road past its start and a start within the
// level) and the shape of each tunnel.
#include "engine/graphics/MeshRenderer.h"
#include "engine/spline/SplineMeshGenerator.h"
#include "engine/spline/SplinePath.h"
#include "gameplay/CarRoadManager.h"
#include "scenes/game/TrackMeshes.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

namespace gameplay_testing {
namespace {

class TrackTest : public RunFixture {
 protected:
  // Builds a straight road of the given length. The config and both mesh pieces have to be in
  // place before frame(), because the callers read the finished road mesh and tunnels right after
  // it.
  CarRoadManager& makeRoad(float roadLength, float levelEnd) {
    config->spline_computer_level_use =
        std::make_shared<const engine::RoadSpline>(engine::RoadSpline{"test", straightRoad(roadLength)});
    config->level_end_len = levelEnd;
    auto& road = world().createObject("CarRoadManager").addComponent<CarRoadManager>();
    road.mesh_map = std::make_shared<const engine::MeshData>(scenes::game::roadPiece({-90, 0, 180}, 2.2f, -0.2f));
    road.mesh_tunnel = std::make_shared<const engine::MeshData>(scenes::game::tunnelPiece({-90, 0, 180}, 0.3f, -0.22f));
    frame();
    return road;
  }
};

TEST(RoadClipEnd, TwelveHundredPastTheLevelEndAtMostTheRoadsEnd) {
  struct Case {
    double road;
    float levelEnd;
    double expected;
  };
  // The clip end is the fraction (levelEnd + 1200) / road, at most 1. Level end 6000 on 8640 gives
  // 7200 / 8640, about 0.833; 3000 on 4000 would give 1.05 and is cut to 1; level end 0 on 10000
  // still leaves 1200, or 0.12.
  const Case cases[] = {{8640, 6000, 7200.0 / 8640}, {4200, 3000, 1}, {4000, 3000, 1}, {1000, 5000, 1},
                        {10000, 0, 0.12}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CarRoadManager::RoadClipEnd(c.road, c.levelEnd), c.expected) << c.road << " / " << c.levelEnd;
}

TEST_F(TrackTest, TheRoadMeshRunsToTwelveHundredPastTheLevelEndInFiftyPieces) {
  // The clip is (3000 + 1200) / 10000 = 0.42, so the mesh must stop at z 4200 although the road
  // goes on. Fifty pieces over that length make each one 84 long.
  CarRoadManager& road = makeRoad(10000, 3000);
  ASSERT_TRUE(road.spline_Mesh);
  const engine::SplineMeshChannel& def = road.spline_Mesh->builder.channels().at(0);
  EXPECT_EQ(def.name, "def");
  EXPECT_EQ(road.spline_Mesh->builder.copiesOf(def, road.spline_Computer->spline), 50);
  const engine::MeshData& mesh = road.object().getComponent<engine::MeshRenderer>()->mesh->data();
  EXPECT_NEAR(mesh.bounds.min().z, 0.0f, 1e-2f);
  EXPECT_NEAR(mesh.bounds.max().z, 4200.0f, 1e-1f);
  // Six wide, its top where the car drives.
  EXPECT_NEAR(mesh.bounds.size().x, 6.0f, 1e-3f);
  EXPECT_NEAR(mesh.bounds.max().y, 0.0f, 1e-3f);
}

TEST_F(TrackTest, AShortRoadIsMeshedToItsEnd) {
  // Here 4200 / 2000 would be 2.1, so the cap at 1 decides and the mesh ends with the road at
  // 2000.
  const CarRoadManager& road = makeRoad(2000, 3000);
  EXPECT_DOUBLE_EQ(road.spline_Mesh->builder.clip().to, 1.0);
  EXPECT_NEAR(road.object().getComponent<engine::MeshRenderer>()->mesh->data().bounds.max().z, 2000.0f, 1e-1f);
}

TEST_F(TrackTest, TunnelsNeedRoomOnTheRoadAndAStartWithinTheLevel) {
  struct Case {
    float road;
    float levelEnd;
    size_t tunnels;
  };
  // Starts at speed 50: 770, 1520, 2270, 3020, 3770, each 200 long.
  const Case cases[] = {{969, 3000, 0},   {970, 3000, 1},   {1719, 3000, 1},  {1720, 3000, 2},
                        {4000, 769, 0},   {4000, 770, 1},   {4000, 1520, 2},  {4000, 3019, 3},
                        {8640, 6000, 5},  {3969, 6000, 4},  {3970, 6000, 5}};
  for (const Case& c : cases) {
    CarRoadManager& road = makeRoad(c.road, c.levelEnd);
    EXPECT_EQ(road.tunnels.size(), c.tunnels) << "road " << c.road << ", level end " << c.levelEnd;
    // The duration starts at 15 and grows by 15 for each tunnel placed. At speed 50 that is 750 of
    // road, the distance between two starts.
    EXPECT_FLOAT_EQ(road.duration, 15.0f + 15.0f * static_cast<float>(road.tunnels.size()));
    // The tunnels go first, while the road that holds their list is still there to be walked. The
    // frame afterwards closes the case before the next road is made.
    for (auto& tunnel : road.tunnels) world().destroy(*tunnel);
    world().destroy(road.object());
    frame();
  }
}

TEST_F(TrackTest, EachTunnelIsSixPointsOverTwoHundredInTwoPieces) {
  CarRoadManager& road = makeRoad(4000, 3000);
  ASSERT_EQ(road.tunnels.size(), 3u);
  // The next start would be 3020, past the level end of 3000, so three remain.
  const float starts[] = {770, 1520, 2270};
  for (size_t t = 0; t < road.tunnels.size(); ++t) {
    engine::SceneObject& tunnel = *road.tunnels[t];
    EXPECT_EQ(tunnel.layer(), 15);
    const auto* path = tunnel.getComponent<engine::SplinePath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->spline.type(), engine::SplineType::BSpline);
    EXPECT_EQ(path->spline.sampleRate(), 50);
    // An ASSERT, because the loop below indexes six points.
    ASSERT_EQ(path->spline.points().size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
      // Points 40 apart: the first tunnel has them at 770, 810, 850, 890, 930 and 970, which spans
      // the 200.
      EXPECT_FLOAT_EQ(path->spline.points()[k].position.z, starts[t] + 40.0f * static_cast<float>(k));
    }
    const auto* generator = tunnel.getComponent<engine::SplineMeshGenerator>();
    const engine::SplineMeshChannel& channel = generator->builder.channels().at(0);
    EXPECT_EQ(channel.name, "tunnel");
    // Two copies over the 200, so each piece covers about 100.
    EXPECT_EQ(generator->builder.copiesOf(channel, path->spline), 2);
    const engine::Bounds bounds = tunnel.getComponent<engine::MeshRenderer>()->mesh->data().bounds;
    // The ends are allowed half a unit, more than the road mesh gets above.
    EXPECT_NEAR(bounds.min().z, starts[t], 0.5f);
    EXPECT_NEAR(bounds.max().z, starts[t] + 200, 0.5f);
    EXPECT_GT(bounds.max().y, 8.0f) << "the arches clear the camera behind the car";
    EXPECT_GT(bounds.size().x, 6.0f) << "the arches stand beside the road";
  }
}

}  // namespace
}  // namespace gameplay_testing
