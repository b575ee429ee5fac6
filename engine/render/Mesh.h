#pragma once
// A mesh the renderer can draw: MeshData plus a stable id and a revision that changes with
// every edit, so the GPU copy is uploaded again only when the data changed.
#include "engine/render/MeshData.h"
#include "engine/render/ResourceId.h"

#include <string>
#include <utility>

namespace engine::render {

class Mesh {
 public:
  explicit Mesh(MeshData data = {}) : id_(newResourceId()), data_(std::move(data)), fault_(data_.validate()) {}
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] std::uint32_t revision() const { return revision_; }
  [[nodiscard]] const MeshData& data() const { return data_; }

  // Checked once per change, so the draw list can skip broken meshes without re-checking.
  [[nodiscard]] bool valid() const { return fault_.empty(); }
  [[nodiscard]] const std::string& fault() const { return fault_; }

  void setData(MeshData data) {
    data_ = std::move(data);
    fault_ = data_.validate();
    ++revision_;
  }
  // setData() that hands the old data back in `data`, so a mesh rewritten every frame can
  // reuse its buffers.
  void swapData(MeshData& data) {
    std::swap(data_, data);
    fault_ = data_.validate();
    ++revision_;
  }

 private:
  ResourceId id_;
  std::uint32_t revision_ = 0;
  MeshData data_;
  std::string fault_;
};

}  // namespace engine::render
