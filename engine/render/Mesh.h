#pragma once
// A mesh the renderer can draw: MeshData plus a stable id and a revision that changes with
// every edit, so the GPU copy is uploaded again only when the data changed.
#include "engine/render/MeshData.h"
#include "engine/render/ResourceId.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {

class Mesh {
 public:
  explicit Mesh(MeshData data = {}) : id_(newResourceId()), data_(std::move(data)) { check(); }
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] std::uint32_t revision() const { return revision_; }
  [[nodiscard]] const MeshData& data() const { return data_; }

  // Checked once per change, so the draw list can skip broken meshes without re-checking.
  [[nodiscard]] bool valid() const { return fault_.empty(); }
  [[nodiscard]] const std::string& fault() const { return fault_; }
  // The indices a draw of `submesh` takes: 0 when there is no such submesh or the data is
  // inconsistent. Kept with each change, so the draw list's per-item test reads one list.
  [[nodiscard]] std::size_t drawnIndices(int submesh) const {
    const auto at = static_cast<std::size_t>(submesh);
    return submesh >= 0 && at < drawnIndices_.size() ? drawnIndices_[at] : 0;
  }

  void setData(MeshData data) {
    data_ = std::move(data);
    check();
    ++revision_;
  }
  // setData() that hands the old data back in `data`, so a mesh rewritten every frame can
  // reuse its buffers.
  void swapData(MeshData& data) {
    std::swap(data_, data);
    check();
    ++revision_;
  }

 private:
  void check() {
    fault_ = data_.validate();
    drawnIndices_.clear();
    if (!fault_.empty()) return;
    for (const auto& submesh : data_.submeshes) drawnIndices_.push_back(submesh.size());
  }

  ResourceId id_;
  std::uint32_t revision_ = 0;
  std::vector<std::size_t> drawnIndices_;  // by submesh; empty while the data is broken
  MeshData data_;
  std::string fault_;
};

}  // namespace engine::render
