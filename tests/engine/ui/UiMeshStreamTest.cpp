// A mesh's triangle list written into a list the caller keeps.
#include "engine/ui/UiMesh.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(UiMeshStream, FillsAKeptListWithoutGrowingIt) {
  UiMesh mesh;
  mesh.addRect({0, 0}, {2, 1}, {0, 0}, {1, 1}, Color32{1, 2, 3, 4});
  std::vector<UiVertex> kept(3);
  kept.reserve(64);
  const UiVertex* storage = kept.data();
  mesh.triangleStream(kept);
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept.data(), storage);
  const std::vector<UiVertex> fresh = mesh.triangleStream();
  ASSERT_EQ(fresh.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].position, fresh[i].position) << i;
  EXPECT_EQ(kept[2].position, glm::vec3(2, 1, 0));  // (0, 1, 2), (2, 3, 0)
  EXPECT_EQ(kept[5].position, glm::vec3(0, 0, 0));

  mesh.indices.push_back(99);  // an index past the vertices is skipped
  mesh.triangleStream(kept);
  EXPECT_EQ(kept.size(), 6u);
}

}  // namespace
}  // namespace engine::ui
