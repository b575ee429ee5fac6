#include "engine/render/DrawList.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

namespace engine::render {
namespace {

using Planes = std::array<glm::vec4, 6>;

// Frustum planes from a view-projection matrix (GL clip space), pointing inwards.
Planes frustumPlanes(const glm::mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Planes planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (auto& p : planes) {
    const float length = glm::length(glm::vec3(p));
    if (length > 0) p /= length;
  }
  return planes;
}

bool sphereVisible(const Planes& planes, const glm::vec3& center, float radius) {
  return std::all_of(planes.begin(), planes.end(),
                     [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), center) + p.w >= -radius; });
}

// Render queue in the high half, sorting order in the low one, each moved to unsigned so the
// packed value orders like the pair.
std::uint64_t sortGroup(int renderQueue, int sortingOrder) {
  const auto ordered = [](int value) { return static_cast<std::uint32_t>(value) ^ 0x8000'0000u; };
  return (std::uint64_t{ordered(renderQueue)} << 32) | ordered(sortingOrder);
}

// Opaque: group, shader, material, then front to back. Transparent: group, then back to front.
// Ties fall back to submission order, so a frame always draws the same way. Items sit in one
// array, so their addresses are that order and the sort needs no buffer.
bool drawsBeforeOpaque(const DrawCommand& a, const DrawCommand& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.shader != b.shader) return a.shader < b.shader;
  if (a.material != b.material) return a.material < b.material;
  if (a.depth < b.depth) return true;
  if (b.depth < a.depth) return false;
  return a.item < b.item;
}

bool drawsBeforeTransparent(const DrawCommand& a, const DrawCommand& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.depth > b.depth) return true;
  if (b.depth > a.depth) return false;
  return a.item < b.item;
}

bool usable(const DrawItem& item) {
  if (!item.mesh || !item.material || item.submesh < 0 || !item.mesh->valid()) return false;
  const auto& data = item.mesh->data();
  return static_cast<std::size_t>(item.submesh) < data.submeshes.size() &&
         !data.submeshes[static_cast<std::size_t>(item.submesh)].empty();
}

}  // namespace

std::vector<std::size_t> cameraOrder(const FrameDescription& frame) {
  std::vector<std::size_t> order;
  cameraOrder(frame, order);
  return order;
}

void cameraOrder(const FrameDescription& frame, std::vector<std::size_t>& order) {
  order.resize(frame.cameras.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Ties in submission order; the index settles them, so the sort needs no buffer.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tuple(frame.cameras[a].depth, a) < std::tuple(frame.cameras[b].depth, b);
  });
}

CameraPass buildPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize) {
  CameraPass pass;
  buildPass(frame, camera, screenSize, pass);
  return pass;
}

void buildPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize, CameraPass& pass) {
  pass.opaque.clear();
  pass.transparent.clear();
  pass.culled = 0;
  pass.camera = &camera;
  pass.targetSize = camera.target ? glm::vec2(camera.target->width(), camera.target->height()) : screenSize;
  pass.pixels = pixelRect(camera, pass.targetSize);
  pass.view = viewMatrix(camera);
  pass.projection = projectionMatrix(camera, aspect(camera, pass.targetSize));
  const Planes planes = frustumPlanes(pass.projection * pass.view);

  for (const DrawItem& item : frame.items) {
    if (!camera.drawsLayer(item.layer) || !usable(item)) {
      ++pass.culled;
      continue;
    }
    const Bounds& bounds = item.mesh->data().bounds;
    const glm::vec3 center(item.model * glm::vec4(bounds.center, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    if (!sphereVisible(planes, center, glm::length(bounds.extents) * scale)) {
      ++pass.culled;
      continue;
    }
    const Material& material = *item.material;
    const DrawCommand command{&item, (pass.view * glm::vec4(center, 1.0f)).z,
                              sortGroup(material.renderQueue(), item.sortingOrder),
                              static_cast<int>(material.shader()), material.id()};
    (material.isTransparent() ? pass.transparent : pass.opaque).push_back(command);
  }
  std::sort(pass.opaque.begin(), pass.opaque.end(), drawsBeforeOpaque);
  std::sort(pass.transparent.begin(), pass.transparent.end(), drawsBeforeTransparent);
}

void countPass(const CameraPass& pass, FrameStats& stats) {
  ++stats.cameras;
  stats.culled += pass.culled;
  ResourceId lastMaterial = 0;
  for (const auto* list : {&pass.opaque, &pass.transparent}) {
    for (const DrawCommand& command : *list) {
      ++stats.drawCalls;
      const auto& indices = command.item->mesh->data().submeshes[static_cast<std::size_t>(command.item->submesh)];
      stats.triangles += indices.size() / 3;
      if (command.item->material->id() != lastMaterial) {
        ++stats.materialChanges;
        lastMaterial = command.item->material->id();
      }
    }
  }
}

void countUi(const std::vector<UiBatch>& batches, FrameStats& stats) {
  for (const UiBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    ++stats.drawCalls;
    ++stats.uiBatches;
    stats.triangles += (batch.indices.empty() ? batch.vertices.size() : batch.indices.size()) / 3;
  }
}

}  // namespace engine::render
