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
