#pragma once
// Procedural meshes of the track's scenery: the road piece and the tunnel piece (modelled
// z-up with y along the road, as the road manager bends them), the floor's ground grid, the
// distant ring pieces and the backdrop's skyline with its horizon glow.
#include "engine/render/MeshData.h"

#include <glm/vec3.hpp>

namespace scenes::game {

// Road 6 wide (lanes at x = -2..2): asphalt in submesh 0; edges and dashed lane lines in 1.
// With the road's turn, a scale of `scale` and a drop of `drop` its top lands at height 0.
[[nodiscard]] engine::MeshData roadPiece(glm::vec3 turn, float scale, float drop);
// Arch ribs over the road with a kerb along each foot, one submesh; the same
// convention with the tunnel's scale and drop.
[[nodiscard]] engine::MeshData tunnelPiece(glm::vec3 turn, float scale, float drop);
// A `size` x `size` ground grid at height 0: the ground in submesh 0, lines in submesh 1.
[[nodiscard]] engine::MeshData groundGrid(float size, float cell);
// A far skyline: the sky glow (vertex colours, low and hot to high and dark) behind a row
// of tower silhouettes; `width` across, facing -z.
[[nodiscard]] engine::MeshData skyline(float width, float height);

}  // namespace scenes::game
