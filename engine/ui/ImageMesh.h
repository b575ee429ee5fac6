#pragma once
// The mesh builders behind Image, as free functions over a local rectangle and a uv rectangle.
#include "engine/render/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMesh.h"

#include <array>

namespace engine::ui::image_mesh {

void simple(UiMesh& mesh, const render::Rect& rect, const render::Rect& uv, Color32 color);
// Cut lines x0..x3, y0..y3 in local units and u0..u3, v0..v3 in uv space.
void sliced(UiMesh& mesh, const std::array<float, 4>& xs, const std::array<float, 4>& ys, const std::array<float, 4>& us,
            const std::array<float, 4>& vs, bool fillCenter, Color32 color);
// Tiles of `tile` size from the rectangle's bottom-left corner; the last row and column are cut.
void tiled(UiMesh& mesh, const render::Rect& rect, glm::vec2 tile, const render::Rect& uv, Color32 color);
void filled(UiMesh& mesh, const render::Rect& rect, const render::Rect& uv, Image::FillMethod method, int origin,
            bool clockwise, float amount, Color32 color);

// `rect` shrunk to `aspect` (width / height) around its centre.
[[nodiscard]] render::Rect fitAspect(const render::Rect& rect, float aspect);

}  // namespace engine::ui::image_mesh
