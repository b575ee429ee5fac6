#pragma once
// Turns a frame into what each camera draws, in order. Both backends use this, so the null
// renderer counts exactly what the GL one draws.
//   cameras      increasing depth, ties in submission order
//   opaque       render queue, sorting order, shader, material, then front to back
//   transparent  render queue, sorting order, then back to front
//   UI batches   submission order, after every camera
// An item is skipped when its mesh, material or submesh is missing, its mesh data is
// inconsistent (Mesh::valid), its layer is not in
// the camera's mask, or its bounds lie outside the view frustum.
#include "engine/render/Frame.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

struct DrawCommand {
  const DrawItem* item = nullptr;
  float depth = 0.0f;  // view-space z of the item's bounds centre
  // The fields the sort compares, read once so the sort does not chase the item or material.
  int shader = 0;
  std::uint64_t group = 0;  // render queue then sorting order, packed so one compare orders both
  ResourceId material = 0;
  std::uint32_t submitted = 0;  // its place in the list before sorting
  std::uint32_t triangles = 0;  // of the item's submesh, for the frame's counts
};

// A list's drawing order kept from the frame before, where the sort starts: a scene that moves
// a little keeps almost the same order, which an insertion sort finishes in about one pass.
// The result never depends on it, only the time the sort takes.
struct DrawOrderMemory {
  const CameraView* camera = nullptr;  // the camera it was sorted for
  std::vector<std::uint32_t> submitted;  // indices into frame.items, in submission order
  // What each of `submitted` draws (mesh, material, submesh), to find it again when the
  // indices moved: one item leaving frame.items shifts every item after it.
  std::vector<std::uint64_t> drawing;
  std::vector<std::uint32_t> order;      // places in `submitted`, in drawing order
  std::vector<std::uint32_t> slots;      // scratch: last frame's place -> this frame's
  std::vector<std::uint64_t> drawingNow;  // scratch: `drawing` of this frame's list
  std::vector<DrawCommand> seeded;       // scratch: this frame's list in last frame's order
};

struct CameraPass {
  const CameraView* camera = nullptr;
  glm::vec2 targetSize{0.0f};
  Rect pixels;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  std::vector<DrawCommand> opaque;
  std::vector<DrawCommand> transparent;
  int culled = 0;
  DrawOrderMemory opaqueOrder;
  DrawOrderMemory transparentOrder;
};

// The bounds as a sphere around their centre under `model`, scaled by its longest axis: what a
// camera's frustum and depth are tested against.
[[nodiscard]] Sphere worldSphere(const Bounds& bounds, const glm::mat4& model);

// Indices into frame.cameras in drawing order.
[[nodiscard]] std::vector<std::size_t> cameraOrder(const FrameDescription& frame);
void cameraOrder(const FrameDescription& frame, std::vector<std::size_t>& out);

// `screenSize` is used for cameras that draw to the screen; others use their target's size.
[[nodiscard]] CameraPass buildPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize);
// The same into `pass`, reusing its lists: a renderer that keeps one does not allocate per frame,
// and one kept per camera sorts from last frame's order.
void buildPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize, CameraPass& pass);

// buildPass in two steps, for a renderer that needs the order only when someone reads it:
// collectPass culls and lists the items in submission order, sortPass puts them in drawing
// order. Between the two the frame must stay as it was: the lists point into its items.
void collectPass(const FrameDescription& frame, const CameraView& camera, glm::vec2 screenSize, CameraPass& pass);
void sortPass(const FrameDescription& frame, CameraPass& pass);

// Adds one pass's draw calls, triangles and material changes to `stats`.
void countPass(const CameraPass& pass, FrameStats& stats);
// countPass in the parts that do not depend on the order (cameras, culled, draw calls,
// triangles) and the one that does (material changes).
void countDrawn(const CameraPass& pass, FrameStats& stats);
void countMaterialChanges(const CameraPass& pass, FrameStats& stats);
// Appends the index in frame.items of every item the pass draws, in drawing order.
void listDrawn(const CameraPass& pass, const FrameDescription& frame, std::vector<std::uint32_t>& drawn);
void countUi(const std::vector<UiBatch>& batches, FrameStats& stats);

}  // namespace engine::render
