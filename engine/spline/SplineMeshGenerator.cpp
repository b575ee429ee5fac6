/*
 * Builds the mesh from the path's spline, moves it into the object's space if the points are in
 * world space, and hands it to the object's MeshRenderer.
 */
#include "engine/spline/SplineMeshGenerator.h"

#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplinePath.h"

namespace engine {

void SplineMeshGenerator::onCreate() {
  if (path) rebuild();
}

bool SplineMeshGenerator::rebuild() {
  SplinePath* p = path.get();
  if (!p) {
    log::warn("spline", "'{}' has no spline to build a mesh along", object().name());
    return false;
  }
  MeshData data = builder.build(p->spline);
  if (p->space == SplinePath::PointSpace::World) {
    // The mesh is drawn with this object's transform; bring world points into its space.
    const glm::mat4 toLocal = object().transform().worldToLocal();
    for (glm::vec3& v : data.positions) v = glm::vec3(toLocal * glm::vec4(v, 1.0f));
    const glm::mat3 normals = glm::mat3(toLocal);
    for (glm::vec3& n : data.normals) n = glm::normalize(normals * n);
    // The builder measured its bounds before the points were moved.
    data.recalculateBounds();
  }
  MeshRenderer& renderer = object().getOrAddComponent<MeshRenderer>();
  // An existing mesh object is refilled, so others that share it see the rebuilt data.
  if (!renderer.mesh) renderer.mesh = std::make_shared<render::Mesh>();
  renderer.mesh->setData(std::move(data));
  renderer.materials.clear();
  for (const auto& material : materials) {
    // An empty slot gets a default material, which keeps material indices in step with the
    // submeshes.
    renderer.materials.push_back(material ? material : std::make_shared<render::Material>(render::ShaderId::Lit));
  }
  return true;
}

}  // namespace engine
