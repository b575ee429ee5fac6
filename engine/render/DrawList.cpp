#include "engine/render/DrawList.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <array>
#include <cmath>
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

// The longest of the matrix's axes. The square root is monotonic, so taking it of the longest
// squared length gives the same value as the longest of the three lengths, for one root.
float largestScale(const glm::mat4& m) {
  const auto squared = [&m](int axis) {
    const glm::vec3 column(m[axis]);
    return glm::dot(column, column);
  };
  return std::sqrt(std::max({squared(0), squared(1), squared(2)}));
}

// Render queue in the high half, sorting order in the low one, each moved to unsigned so the
// packed value orders like the pair.
std::uint64_t sortGroup(int renderQueue, int sortingOrder) {
  const auto ordered = [](int value) { return static_cast<std::uint32_t>(value) ^ 0x8000'0000u; };
  return (std::uint64_t{ordered(renderQueue)} << 32) | ordered(sortingOrder);
}

// Opaque: group, shader, material, then front to back. Transparent: group, then back to front.
// Ties fall back to submission order, so a frame always draws the same way. Items sit in one
// array, so their addresses are that order and the sort needs no buffer. Lambdas, not
// functions: the sort inlines them.
constexpr auto drawsBeforeOpaque = [](const DrawCommand& a, const DrawCommand& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.shader != b.shader) return a.shader < b.shader;
  if (a.material != b.material) return a.material < b.material;
  if (a.depth < b.depth) return true;
  if (b.depth < a.depth) return false;
  return a.item < b.item;
};

constexpr auto drawsBeforeTransparent = [](const DrawCommand& a, const DrawCommand& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.depth > b.depth) return true;
  if (b.depth > a.depth) return false;
  return a.item < b.item;
};

// Insertion sort that gives up after `budget` moves, leaving a permutation of the list.
template <class Less>
bool insertionSortWithin(std::vector<DrawCommand>& list, Less less, std::size_t budget) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    const DrawCommand moving = list[i];
    std::size_t j = i;
    for (; j > 0 && less(moving, list[j - 1]); --j) {
      if (budget-- == 0) {
        list[j] = moving;
        return false;
      }
      list[j] = list[j - 1];
    }
    list[j] = moving;
  }
  return true;
}

constexpr std::uint32_t kNoSlot = UINT32_MAX;

// Puts `list` in the order its items had last frame (see DrawOrderMemory); items new to the list
// follow in submission order.
void seedFromLastFrame(std::vector<DrawCommand>& list, const FrameDescription& frame, DrawOrderMemory& memory) {
  const auto indexOf = [&frame](const DrawCommand& command) {
    return static_cast<std::uint32_t>(command.item - frame.items.data());
  };
  if (memory.slots.size() < frame.items.size()) memory.slots.resize(frame.items.size(), kNoSlot);
  for (std::size_t i = 0; i < list.size(); ++i) memory.slots[indexOf(list[i])] = static_cast<std::uint32_t>(i);
  memory.seeded.clear();
  for (const std::uint32_t item : memory.items) {
    if (item >= frame.items.size() || memory.slots[item] == kNoSlot) continue;
    memory.seeded.push_back(list[memory.slots[item]]);
    memory.slots[item] = kNoSlot;
  }
  for (const DrawCommand& command : list) {
    std::uint32_t& slot = memory.slots[indexOf(command)];
    if (slot == kNoSlot) continue;
    memory.seeded.push_back(command);
    slot = kNoSlot;  // every slot is free again for the next list
  }
  list.swap(memory.seeded);
}

// Sorts `list`, starting from last frame's order when it was kept for this camera. A seed that
// is far off (the camera turned, items came and went) costs a few moves per item before the
// plain sort takes over.
template <class Less>
void sortDrawList(std::vector<DrawCommand>& list, const FrameDescription& frame, const CameraView& camera,
                  DrawOrderMemory& memory, Less less) {
  const bool seeded = memory.camera == &camera && !memory.items.empty();
  if (seeded) seedFromLastFrame(list, frame, memory);
  if (!seeded || !insertionSortWithin(list, less, 4 * list.size() + 16)) std::sort(list.begin(), list.end(), less);
  memory.camera = &camera;
  memory.items.clear();
  for (const DrawCommand& command : list) {
    memory.items.push_back(static_cast<std::uint32_t>(command.item - frame.items.data()));
  }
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
    if (!sphereVisible(planes, center, glm::length(bounds.extents) * largestScale(item.model))) {
      ++pass.culled;
      continue;
    }
    const Material& material = *item.material;
    const DrawCommand command{.item = &item,
                              .depth = (pass.view * glm::vec4(center, 1.0f)).z,
                              .shader = static_cast<int>(material.shader()),
                              .group = sortGroup(material.renderQueue(), item.sortingOrder),
                              .material = material.id()};
    (material.isTransparent() ? pass.transparent : pass.opaque).push_back(command);
  }
  sortDrawList(pass.opaque, frame, camera, pass.opaqueOrder, drawsBeforeOpaque);
  sortDrawList(pass.transparent, frame, camera, pass.transparentOrder, drawsBeforeTransparent);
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
