#include "engine/spline/SplineMeshBuilder.h"

#include "engine/core/Log.h"
#include "SplineTestPoints.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using spline_test::at;

// A road 4 wide with two kerbs 0.2 high, the kerbs in the second material slot.
SplineMeshChannel roadChannel() {
  SplineMeshChannel c;
  c.name = "road";
  c.profile = {{-2.2f, 0.2f}, {-2.0f, 0.2f}, {-2.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 0.2f}, {2.2f, 0.2f}};
  c.slots = {1, 1, 0, 1, 1};
  c.sectionsPerCopy = 4;
  return c;
}

// For every triangle, (b - a) x (c - a) must agree with its vertex normals (clockwise fronts).
void expectFrontFacesAlongNormals(const MeshData& mesh) {
  for (const auto& list : mesh.submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      const glm::vec3& a = mesh.positions[list[i]];
      const glm::vec3 n = glm::cross(mesh.positions[list[i + 1]] - a, mesh.positions[list[i + 2]] - a);
      if (glm::length(n) < 1e-8f) continue;
      EXPECT_GT(glm::dot(glm::normalize(n), mesh.normals[list[i]]), 0.99f) << "triangle " << i / 3;
    }
}

TEST(SplineMeshBuilder, ExtrudesTheClippedStretchWithSlotsUvsAndBounds) {
  const Spline s({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear);
  SplineMeshBuilder builder;
  builder.setClip({0.25, 0.75});
  SplineMeshChannel channel = roadChannel();
  channel.count = 5;
  builder.addChannel(channel);
  const MeshData mesh = builder.build(s);

  EXPECT_EQ(mesh.validate(), "");
  ASSERT_EQ(mesh.submeshes.size(), 2u);
  // 5 copies x 4 sections x segments x 2 triangles.
  EXPECT_EQ(mesh.submeshes[0].size(), 5u * 4 * 1 * 6);
  EXPECT_EQ(mesh.submeshes[1].size(), 5u * 4 * 4 * 6);
  EXPECT_EQ(mesh.vertexCount(), 5u * 5 * 5 * 2);  // copies x rings x segments x 2 ends
  EXPECT_NEAR(mesh.bounds.min().z, 25.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.max().z, 75.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.min().x, -2.2f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.max().y, 0.2f, 1e-4f);
  expectFrontFacesAlongNormals(mesh);

  // The road surface faces up; v runs 0..1 along each 10-unit copy; u spans the profile.
  const std::uint32_t surface = mesh.submeshes[0][0];
  EXPECT_NEAR(mesh.normals[surface].y, 1.0f, 1e-5f);
  float minU = 1.0f, maxU = 0.0f;
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    const float zInCopy = std::fmod(mesh.positions[i].z - 25.0f, 10.0f);
    if (zInCopy > 0.01f && zInCopy < 9.99f) {
      EXPECT_NEAR(mesh.uvs[i].y, zInCopy / 10.0f, 1e-3f);
    }
    minU = std::min(minU, mesh.uvs[i].x);
    maxU = std::max(maxU, mesh.uvs[i].x);
  }
  EXPECT_FLOAT_EQ(minU, 0.0f);
  EXPECT_FLOAT_EQ(maxU, 1.0f);
}

TEST(SplineMeshBuilder, ClipRangeBoundsFollowACurvedRoad) {
  std::vector<SplinePoint> points;
  for (int i = 0; i <= 10; ++i) points.push_back(at(20.0f * std::sin(i * 0.5f), 0, 40.0f * i));
  const Spline s(points, SplineType::CatmullRom, false, 20);
  SplineMeshBuilder builder;
  const ClipRange clip{0.3, 0.6};
  builder.setClip(clip);
  SplineMeshChannel channel = roadChannel();
  channel.count = 6;
  channel.sectionsPerCopy = 10;
  builder.addChannel(channel);
  const MeshData mesh = builder.build(s);

  // The mesh covers the clipped samples (give or take the road's half width) and no more.
  glm::vec3 lo(INFINITY);
  glm::vec3 hi(-INFINITY);
  for (const SplineSample& sample : s.samples())
    if (sample.percent >= clip.from && sample.percent <= clip.to) {
      lo = glm::min(lo, sample.position);
      hi = glm::max(hi, sample.position);
    }
  EXPECT_NEAR(mesh.bounds.min().z, s.evaluate(clip.from).position.z, 2.3f);
  EXPECT_NEAR(mesh.bounds.max().z, s.evaluate(clip.to).position.z, 2.3f);
  EXPECT_LE(mesh.bounds.min().x, lo.x - 1.5f);
  EXPECT_GE(mesh.bounds.max().x, hi.x + 1.5f);
  EXPECT_GT(mesh.bounds.min().x, lo.x - 2.3f);
  EXPECT_LT(mesh.bounds.max().x, hi.x + 2.3f);
  expectFrontFacesAlongNormals(mesh);
}

TEST(SplineMeshBuilder, RotationScaleOffsetAndAutomaticCount) {
  const Spline s({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear);
  SplineMeshChannel channel;
  channel.profile = {{-1, 0}, {1, 0}};
  channel.rotation = {0, 0, 180};  // upside down: faces down
  channel.scale = glm::vec3(3.0f);
  channel.offset = {0, -0.5f};
  channel.autoCount = true;
  channel.pieceLength = 20.0f;
  SplineMeshBuilder builder;
  builder.addChannel(channel);
  EXPECT_EQ(builder.copiesOf(channel, s), 5);
  const MeshData mesh = builder.build(s);
  EXPECT_NEAR(mesh.bounds.min().x, -3.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.max().x, 3.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.center.y, -0.5f, 1e-4f);
  EXPECT_NEAR(mesh.normals[0].y, -1.0f, 1e-5f);
  expectFrontFacesAlongNormals(mesh);

  // A mirroring scale keeps the faces on the same side as their normals.
  channel.rotation = glm::vec3(0.0f);
  channel.scale = {-1, 1, 1};
  SplineMeshBuilder mirrored;
  mirrored.addChannel(channel);
  const MeshData flipped = mirrored.build(s);
  EXPECT_NEAR(flipped.normals[0].y, 1.0f, 1e-5f);
  expectFrontFacesAlongNormals(flipped);
}

TEST(SplineMeshBuilder, SizeAndColourOfTheSplineReachTheVertices) {
  std::vector<SplinePoint> points = {at(0, 0, 0), at(0, 0, 10)};
  points[1].size = 2.0f;
  points[1].color = Color{1, 0, 0, 1};
  const Spline s(points, SplineType::Linear);
  SplineMeshChannel channel;
  channel.profile = {{-1, 0}, {1, 0}};
  SplineMeshBuilder builder;
  builder.addChannel(channel);
  const MeshData mesh = builder.build(s);
  EXPECT_NEAR(mesh.bounds.max().x, 2.0f, 1e-4f);  // twice as wide at the end
  EXPECT_EQ(mesh.colors.front(), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(mesh.colors.back(), (Color32{255, 0, 0, 255}));
}

// A plate authored z-up (x across, y along, z up), as many modelling tools export: one quad
// across y 0..2 at height 0.5, its top in submesh 0 and a second quad in submesh 1.
std::shared_ptr<const MeshData> zUpPlate() {
  auto m = std::make_shared<MeshData>();
  m->positions = {{-1, 0, 0.5f}, {1, 0, 0.5f}, {-1, 2, 0.5f}, {1, 2, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}};
  m->normals.assign(6, glm::vec3(0, 0, 1));
  m->uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0.5f}, {1, 0.5f}};
  m->submeshes = {{0, 1, 4, 1, 5, 4}, {4, 5, 2, 5, 3, 2}};
  return m;
}

TEST(SplineMeshBuilder, PieceMeshesBendAlongTheRoadCopyByCopy) {
  SplineMeshChannel channel;
  channel.name = "plate";
  channel.piece = zUpPlate();
  channel.rotation = {-90, 0, 180};  // z-up and y-forward into the road's frame
  channel.scale = glm::vec3(2.0f);
  channel.offset = {0, -0.2f};
  channel.count = 2;
  SplineMeshBuilder builder;
  builder.addChannel(channel);

  const Spline straight({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear);
  const MeshData mesh = builder.build(straight);
  EXPECT_EQ(mesh.validate(), "");
  EXPECT_EQ(mesh.vertexCount(), 12u);
  EXPECT_EQ(mesh.submeshes[0].size(), 12u);
  EXPECT_EQ(mesh.submeshes[1].size(), 12u);
  // Mirrored across by the half turn, 4 wide, at height 2 * 0.5 - 0.2, each copy 50 long.
  EXPECT_NEAR(mesh.bounds.min().x, -2.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.max().x, 2.0f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.center.y, 0.8f, 1e-4f);
  EXPECT_NEAR(mesh.bounds.max().z, 100.0f, 1e-3f);
  spline_test::expectNear(mesh.positions[0], {2, 0.8f, 0});
  spline_test::expectNear(mesh.positions[4], {2, 0.8f, 25});
  spline_test::expectNear(mesh.positions[6 + 2], {2, 0.8f, 100}, 1e-3f);
  EXPECT_NEAR(mesh.normals[0].y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(mesh.uvs[4].y, 0.5f);
  expectFrontFacesAlongNormals(mesh);

  // On a bend every vertex sits on the ring of its own distance, not on a straight chord.
  std::vector<SplinePoint> points;
  for (int i = 0; i <= 8; ++i) points.push_back(at(30.0f * std::sin(i * 0.4f), 0, 25.0f * i));
  const Spline bend(points, SplineType::CatmullRom, false, 20);
  const MeshData bent = builder.build(bend);
  const double half = bend.length() / 4;  // the middle of the first copy
  const SplineSample middle = bend.evaluate(bend.percentAtDistance(half));
  spline_test::expectNear(bent.positions[4], middle.position + middle.right * 2.0f + middle.up * 0.8f, 1e-3f);
  expectFrontFacesAlongNormals(bent);
}

TEST(SplineMeshBuilder, AnEmptyOrBrokenPieceIsSkipped) {
  const Spline s({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear);
  log::Capture capture;
  auto broken = std::make_shared<MeshData>(*zUpPlate());
  broken->submeshes[0].push_back(99);
  broken->submeshes[0].push_back(0);
  broken->submeshes[0].push_back(1);
  SplineMeshChannel channel;
  channel.name = "broken";
  channel.piece = broken;
  SplineMeshBuilder builder;
  builder.addChannel(channel);
  channel.name = "empty";
  channel.piece = std::make_shared<MeshData>();
  builder.addChannel(channel);
  const MeshData mesh = builder.build(s);
  EXPECT_EQ(mesh.vertexCount(), 0u);
  EXPECT_TRUE(capture.contains("\"broken\": its piece mesh is unusable"));
  EXPECT_TRUE(capture.contains("\"empty\": its piece mesh is unusable (no vertices)"));
}

TEST(SplineMeshBuilder, BadChannelsAreLoggedAndClamped) {
  const Spline s({at(0, 0, 0), at(0, 0, 100)}, SplineType::Linear);
  log::Capture capture;
  SplineMeshChannel lonely;
  lonely.name = "dot";
  lonely.profile = {{0, 0}};
  SplineMeshChannel odd;
  odd.name = "odd";
  odd.profile = {{-1, 0}, {1, 0}};
  odd.slots = {7};
  odd.count = -3;
  odd.sectionsPerCopy = 0;
  SplineMeshBuilder builder;
  builder.addChannel(lonely);
  builder.addChannel(odd);
  const MeshData mesh = builder.build(s);
  EXPECT_TRUE(capture.contains("\"dot\" has 1 profile points"));
  EXPECT_TRUE(capture.contains("slot 7"));
  EXPECT_TRUE(capture.contains("count -3"));
  EXPECT_EQ(mesh.submeshes[0].size(), 6u);  // one copy, one section, slot 0
  EXPECT_TRUE(mesh.submeshes[1].empty());

  const MeshData nothing = SplineMeshBuilder{}.build(Spline{});
  EXPECT_EQ(nothing.vertexCount(), 0u);
  EXPECT_EQ(nothing.submeshes.size(), 2u);
}

}  // namespace
}  // namespace engine
