#pragma once
// Turns laid-out glyph quads into something drawable: UI batches in screen pixels, or a
// mesh for text in the 3D world. Both keep one batch (or submesh) per atlas page, in page
// order, because each page is its own texture.
#include "engine/render/Frame.h"
#include "engine/render/MeshData.h"
#include "engine/text/TextLayout.h"

#include <optional>
#include <vector>

namespace engine::text {

// `origin` is where the layout rect's bottom-left corner lands on screen. Pages with no
// glyph get no batch.
[[nodiscard]] std::vector<render::UiBatch> uiBatches(const TextLayout& layout, const GlyphAtlas& atlas,
                                                     glm::vec2 origin, std::optional<render::Rect> clip = {});

// Quads in the xy plane facing -z, scaled by `unitsPerPixel`, with `offset` (layout pixels)
// added first, e.g. minus the pivot point. Submesh i draws with atlas page i.
[[nodiscard]] MeshData textMesh(const TextLayout& layout, const GlyphAtlas& atlas, float unitsPerPixel,
                                glm::vec2 offset = {0.0f, 0.0f});

}  // namespace engine::text
