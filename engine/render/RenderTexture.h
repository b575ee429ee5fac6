#pragma once
// An off-screen colour + depth target a camera can draw into. Materials can sample it like a
// texture (uv (0, 0) is its bottom-left corner) and the renderer can read it back.
#include "engine/render/ResourceId.h"

#include <algorithm>
#include <string>

namespace engine::render {

class RenderTexture {
 public:
  RenderTexture(int width, int height, std::string name = {})
      : id_(newResourceId()), width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)),
        name_(std::move(name)) {}
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  ResourceId id_;
  int width_;
  int height_;
  std::string name_;
};

}  // namespace engine::render
