#include "engine/render/DrawList.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// The six planes by component, four planes to a vector (GCC/Clang vector extensions, which
// map onto SSE and NEON), for the per-item loop's hottest test. The second vector holds the
// last two planes and repeats the first two, which leaves the result as it is.
class FrustumLanes {
 public:
  explicit FrustumLanes(const Planes& planes) {
    for (std::size_t lane = 0; lane < 8; ++lane) {
      const glm::vec4& p = planes[lane % planes.size()];
      x_[lane / 4][lane % 4] = p.x;
      y_[lane / 4][lane % 4] = p.y;
      z_[lane / 4][lane % 4] = p.z;
      w_[lane / 4][lane % 4] = p.w;
    }
  }

  // Whether the sphere reaches the inner side of every plane. The sums run in glm::dot's order,
  // so each lane is the same to the last bit as dot(plane.xyz, centre) + plane.w.
  [[nodiscard]] bool reach(const Sphere& sphere) const {
    const glm::vec3& c = sphere.center;
    const float limit = -sphere.radius;
    const Mask4 inside = (x_[0] * c.x + y_[0] * c.y + z_[0] * c.z + w_[0] >= limit) &
                         (x_[1] * c.x + y_[1] * c.y + z_[1] * c.z + w_[1] >= limit);
    // Every lane is 0 or all ones: two 64-bit halves tell "all inside" without taking the
    // lanes out one by one.
    std::uint64_t halves[2];
    std::memcpy(halves, &inside, sizeof halves);
    return (halves[0] & halves[1]) == ~std::uint64_t{0};
  }

 private:
  using Lanes4 = float __attribute__((vector_size(16)));
  using Mask4 = std::int32_t __attribute__((vector_size(16)));
  Lanes4 x_[2], y_[2], z_[2], w_[2];
};

// The view-space z of a world point: the third row of the view matrix, added in the order of
// the full matrix product so the depth, and so the sort, is the same to the last bit.
float viewDepth(const glm::vec4& zRow, const glm::vec3& point) {
  return (zRow.x * point.x + zRow.y * point.y) + (zRow.z * point.z + zRow.w);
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
    if (!less(list[i], list[i - 1])) continue;  // already in place, as most of a seeded list is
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

std::uint32_t indexOf(const DrawCommand& command, const FrameDescription& frame) {
  return static_cast<std::uint32_t>(command.item - frame.items.data());
}

// Whether `list` holds the same items in the same order as last frame's list before its sort.
bool sameItemsAsLastFrame(const std::vector<DrawCommand>& list, const FrameDescription& frame,
                          const DrawOrderMemory& memory) {
  if (list.size() != memory.submitted.size()) return false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (indexOf(list[i], frame) != memory.submitted[i]) return false;
  }
  return true;
}

// What a command draws, as one word: equal for the same item from frame to frame wherever it
// sits in frame.items (items of one mesh and material may share it; the seed only gets a
// little worse for that).
std::uint64_t drawingOf(const DrawCommand& command) {
  const DrawItem& item = *command.item;
  return (item.mesh->id() * 0x9E37'79B9'7F4A'7C15u) ^ (command.material << 8) ^ static_cast<std::uint64_t>(item.submesh);
}

// Puts `list` in the order its items had last frame (see DrawOrderMemory); items new to the list
// follow in submission order. A list of the same items as last frame's, the usual case, is
// just put in last frame's order. Otherwise the two lists are lined up in submission order by
// what their items draw: items that left last frame's list are skipped (a few in a row at
// most), and one met nowhere near is new. Returns whether it wrote memory.drawingNow (this
// list's drawing, in submission order); on the quick path last frame's stands.
bool seedFromLastFrame(std::vector<DrawCommand>& list, const FrameDescription& frame, DrawOrderMemory& memory) {
  if (sameItemsAsLastFrame(list, frame, memory)) {
    memory.seeded.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) memory.seeded[i] = list[memory.order[i]];
    list.swap(memory.seeded);
    return false;
  }
  constexpr std::size_t kSkippedInARow = 8;
  const std::size_t lastSize = memory.drawing.size();
  memory.slots.assign(lastSize, kNoSlot);
  memory.drawingNow.resize(list.size());
  memory.seeded.clear();
  std::size_t next = 0;  // last frame's place the next match is looked for from
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::uint64_t drawing = drawingOf(list[i]);
    memory.drawingNow[i] = drawing;
    const std::size_t end = std::min(lastSize, next + kSkippedInARow);
    std::size_t place = next;
    while (place < end && memory.drawing[place] != drawing) ++place;
    if (place < end) {
      memory.slots[place] = static_cast<std::uint32_t>(i);
      next = place + 1;
    } else {
      memory.seeded.push_back(list[i]);  // new: after last frame's, in submission order
    }
  }
  const std::size_t newcomers = memory.seeded.size();
  for (const std::uint32_t place : memory.order) {
    if (memory.slots[place] != kNoSlot) memory.seeded.push_back(list[memory.slots[place]]);
  }
  std::rotate(memory.seeded.begin(), memory.seeded.begin() + static_cast<std::ptrdiff_t>(newcomers),
              memory.seeded.end());
  list.swap(memory.seeded);
  return true;
}

// Keeps the sorted `list` as next frame's seed.
void rememberOrder(const std::vector<DrawCommand>& list, const FrameDescription& frame, const CameraView& camera,
                   DrawOrderMemory& memory) {
  memory.camera = &camera;
  memory.submitted.resize(list.size());
  memory.order.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    memory.submitted[list[i].submitted] = indexOf(list[i], frame);
    memory.order[i] = list[i].submitted;
  }
}

// Sorts `list`, starting from last frame's order when it was kept for this camera. A seed that
// is far off (the camera turned, items came and went) costs a few moves per item before the
// plain sort takes over.
template <class Less>
void sortDrawList(std::vector<DrawCommand>& list, const FrameDescription& frame, const CameraView& camera,
                  DrawOrderMemory& memory, Less less) {
  const bool seeded = memory.camera == &camera && !memory.order.empty();
  const bool drawingNew = seeded && seedFromLastFrame(list, frame, memory);
  if (!seeded || !insertionSortWithin(list, less, 4 * list.size() + 16)) std::sort(list.begin(), list.end(), less);
  rememberOrder(list, frame, camera, memory);
  if (!seeded) {
    memory.drawingNow.resize(list.size());
    for (const DrawCommand& command : list) memory.drawingNow[command.submitted] = drawingOf(command);
  }
  if (!seeded || drawingNew) memory.drawing.swap(memory.drawingNow);
}

// How many indices the item draws; 0 when it cannot be drawn: its mesh, material or submesh is
// missing or empty, or the mesh data is inconsistent.
std::size_t drawnIndices(const DrawItem& item) {
  return item.mesh && item.material ? item.mesh->drawnIndices(item.submesh) : 0;
}

}  // namespace

Sphere worldSphere(const Bounds& bounds, const glm::mat4& model) {
  return {glm::vec3(model * glm::vec4(bounds.center, 1.0f)), glm::length(bounds.extents) * largestScale(model)};
}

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
  collectPass(frame, camera, screenSize, pass);
  sortPass(frame, pass);
}

void collectPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize, CameraPass& pass) {
  pass.opaque.clear();
  pass.transparent.clear();
  pass.culled = 0;
  pass.camera = &camera;
  pass.targetSize = camera.target ? glm::vec2(camera.target->width(), camera.target->height()) : screenSize;
  pass.pixels = pixelRect(camera, pass.targetSize);
  pass.view = viewMatrix(camera);
  pass.projection = projectionMatrix(camera, aspect(camera, pass.targetSize));
  const FrustumLanes frustum(frustumPlanes(pass.projection * pass.view));
  const glm::vec4 depthRow(pass.view[0][2], pass.view[1][2], pass.view[2][2], pass.view[3][2]);

  for (const DrawItem& item : frame.items) {
    const std::size_t indices = camera.drawsLayer(item.layer) ? drawnIndices(item) : 0;
    if (indices == 0) {
      ++pass.culled;
      continue;
    }
    const Sphere bounds = item.worldBounds ? *item.worldBounds : worldSphere(item.mesh->data().bounds, item.model);
    if (!frustum.reach(bounds)) {
      ++pass.culled;
      continue;
    }
    const Material& material = *item.material;
    std::vector<DrawCommand>& list = material.isTransparent() ? pass.transparent : pass.opaque;
    list.push_back({.item = &item,
                    .depth = viewDepth(depthRow, bounds.center),
                    .shader = static_cast<int>(material.shader()),
                    .group = sortGroup(material.renderQueue(), item.sortingOrder),
                    .material = material.id(),
                    .submitted = static_cast<std::uint32_t>(list.size()),
                    .triangles = static_cast<std::uint32_t>(indices / 3)});
  }
}

void sortPass(const FrameDescription& frame, CameraPass& pass) {
  sortDrawList(pass.opaque, frame, *pass.camera, pass.opaqueOrder, drawsBeforeOpaque);
  sortDrawList(pass.transparent, frame, *pass.camera, pass.transparentOrder, drawsBeforeTransparent);
}

void countPass(const CameraPass& pass, FrameStats& stats) {
  countDrawn(pass, stats);
  countMaterialChanges(pass, stats);
}

void countDrawn(const CameraPass& pass, FrameStats& stats) {
  ++stats.cameras;
  stats.culled += pass.culled;
  stats.drawCalls += static_cast<int>(pass.opaque.size() + pass.transparent.size());
  for (const auto* list : {&pass.opaque, &pass.transparent}) {
    for (const DrawCommand& command : *list) stats.triangles += command.triangles;
  }
}

void countMaterialChanges(const CameraPass& pass, FrameStats& stats) {
  ResourceId lastMaterial = 0;
  for (const auto* list : {&pass.opaque, &pass.transparent}) {
    for (const DrawCommand& command : *list) {
      if (command.material != lastMaterial) {
        ++stats.materialChanges;
        lastMaterial = command.material;
      }
    }
  }
}

void listDrawn(const CameraPass& pass, const FrameDescription& frame, std::vector<std::uint32_t>& drawn) {
  std::size_t at = drawn.size();
  drawn.resize(at + pass.opaque.size() + pass.transparent.size());
  for (const auto* list : {&pass.opaque, &pass.transparent}) {
    for (const DrawCommand& command : *list) drawn[at++] = indexOf(command, frame);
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
