#pragma once
// The render stage reads a few fields of every mesh renderer, its object and its mesh each
// frame, and they sit wherever they were allocated: its loop mostly waits on memory. This asks
// for a renderer's memory a few renderers before the loop reaches it, in two steps: first the
// component, then (once that has had time to arrive) what it points at.
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>

namespace engine {

class MeshRendererPrefetch {
 public:
  using View = ComponentIndex::View<MeshRenderer>;

  explicit MeshRendererPrefetch(const View& renderers)
      : component_(renderers.begin()), pointees_(renderers.begin()), end_(renderers.end()) {
    for (int i = 0; i < kComponentAhead; ++i) advanceComponent();
    for (int i = 0; i < kPointeesAhead; ++i) advancePointees();
  }

  // Once per renderer the loop reaches.
  void next() {
    advanceComponent();
    advancePointees();
  }

 private:
  static constexpr int kComponentAhead = 8;
  static constexpr int kPointeesAhead = 4;
  static constexpr std::size_t kLine = 64;

  static void lines(const void* at, std::size_t bytes) {
    const auto* first = static_cast<const char*>(at);
    for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
    __builtin_prefetch(first + bytes - 1);
  }

  void advanceComponent() {
    if (component_ == end_) return;
    lines(*component_, sizeof(MeshRenderer));
    ++component_;
  }

  // The object's layer (it follows the tag), its transform's world matrix and version (the
  // transform's first two lines), the materials and the mesh's id, revision and submesh list.
  void advancePointees() {
    if (pointees_ == end_) return;
    const MeshRenderer& renderer = **pointees_;
    const SceneObject& object = renderer.object();
    __builtin_prefetch(&object.tag());
    lines(&object.transform(), 2 * kLine);
    if (!renderer.materials.empty()) __builtin_prefetch(renderer.materials.data());
    if (const render::Mesh* mesh = renderer.mesh.get()) {
      __builtin_prefetch(mesh);
      __builtin_prefetch(&mesh->data().submeshes);
    }
    ++pointees_;
  }

  View::iterator component_;
  View::iterator pointees_;
  View::iterator end_;
};

}  // namespace engine
