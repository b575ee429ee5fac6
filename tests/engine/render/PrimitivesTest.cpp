/*
 * Builds each primitive mesh and checks its vertex and triangle counts, bounds, normals and
 * winding from one table of cases. Separate tests fix which way the quad and plane face, break a
 * valid quad in three ways to see what validate() reports, and recompute a cube's normals from its
 * winding. The winding check relies on the vertex normals pointing outwards, so the two are tested
 * against each other.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>

namespace {

// A row holds a maker rather than a mesh, so the mesh is built inside the test that checks it.
struct Case {
  const char* name;
  std::function<engine::MeshData()> make;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 size;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrimitiveMesh : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitiveMesh, CountsBoundsNormalsAndWinding) {
  const Case& c = GetParam();
  const engine::MeshData mesh = c.make();
  EXPECT_EQ(mesh.validate(), "");
  EXPECT_EQ(mesh.vertexCount(), c.vertices);
  EXPECT_EQ(mesh.triangleCount(), c.triangles);
  // These stop the test on a mismatch, because the loops below look up normals by vertex index.
  ASSERT_EQ(mesh.normals.size(), mesh.vertexCount());
  ASSERT_EQ(mesh.uvs.size(), mesh.vertexCount());
  ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
  EXPECT_NEAR(glm::length(mesh.bounds.center), 0.0f, 1e-5f);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh.bounds.size()[axis], c.size[axis], 1e-4f) << axis;

  for (const auto& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // Clockwise front faces: the face normal from the winding agrees with the vertex normals.
  const auto& list = mesh.submeshes.at(0);
  for (std::size_t i = 0; i < list.size(); i += 3) {
    const glm::vec3 a = mesh.positions[list[i]], b = mesh.positions[list[i + 1]], c2 = mesh.positions[list[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c2 - a);
    // A triangle without area has no direction, and the dot product below would be 0 whatever its
    // winding.
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
    // Corners of a curved surface have different normals; their sum points roughly along the face.
    // It needs no normalising, as only the sign of the dot product counts.
    const glm::vec3 normal = mesh.normals[list[i]] + mesh.normals[list[i + 1]] + mesh.normals[list[i + 2]];
    EXPECT_GT(glm::dot(face, normal), 0.0f) << c.name << " triangle " << i / 3 << " faces inwards";
  }
}

// For the sphere, 14 middle bands give 24 * 2 triangles and the two pole bands 24 each: 672 + 48 =
// 720, or 24 * 2 * 15. The plane has 11 * 11 vertices and 10 * 10 * 2 triangles. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Render, PrimitiveMesh,
    ::testing::Values(Case{"cube", [] { return engine::primitives::cube(); }, 24, 12, {1, 1, 1}},
                      // 17 rings of 25; the pole rows emit one triangle per quad.
                      Case{"sphere", [] { return engine::primitives::sphere(24, 16); }, 17 * 25, 24 * 2 * 15,
                           {1, 1, 1}},
                      Case{"cylinder", [] { return engine::primitives::cylinder(24); }, 50 + 2 * 26, 48 + 48,
                           {1, 2, 1}},
                      Case{"plane", [] { return engine::primitives::plane(10); }, 121, 200, {10, 0, 10}},
                      Case{"quad", [] { return engine::primitives::quad(); }, 4, 2, {1, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderMeshData, FacingConventions) {
  // The quad faces a camera looking along +z; the plane faces up.
  EXPECT_EQ(engine::primitives::quad().normals[0], glm::vec3(0, 0, -1));
  EXPECT_EQ(engine::primitives::plane().normals[0], glm::vec3(0, 1, 0));
}

// Each fault goes into a fresh quad, so the message can only be about that one: 7 indices, an
// index of 99 with 4 vertices, then 3 uvs for 4 vertices.
TEST(RenderMeshData, ValidateNamesTheFault) {
  engine::MeshData mesh = engine::primitives::quad();
  mesh.submeshes[0].push_back(0);
  EXPECT_NE(mesh.validate().find("multiple of 3"), std::string::npos);
  mesh = engine::primitives::quad();
  mesh.submeshes[0][1] = 99;
  EXPECT_NE(mesh.validate().find("indexes vertex 99"), std::string::npos);
  mesh = engine::primitives::quad();
  mesh.uvs.pop_back();
  EXPECT_NE(mesh.validate().find("uvs"), std::string::npos);
}

TEST(RenderMeshData, RecalculatedNormalsMatchTheWinding) {
  engine::MeshData mesh = engine::primitives::cube();
  const auto expected = mesh.normals;
  // A corner vertex belongs to one face only, so the smooth normal is the face normal.
  mesh.recalculateNormals();
  // A dot product of 1 with the unit normal means that the direction is unchanged.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(glm::dot(mesh.normals[i], expected[i]), 1.0f, 1e-5f);
}

}  // namespace
