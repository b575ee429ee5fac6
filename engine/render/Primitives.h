#pragma once
// Procedural meshes, all centred on the origin with one submesh, unit-length normals, uvs
// and white vertex colours. Front faces wind clockwise (see MeshData.h).
#include "engine/render/MeshData.h"

namespace engine::primitives {

// 1 x 1 x 1 box, 4 vertices per face so every face has its own normal and full 0..1 uvs.
[[nodiscard]] MeshData cube();
// Radius 0.5; `longitude` slices around y (>= 3), `latitude` stacks from pole to pole (>= 2).
[[nodiscard]] MeshData sphere(int longitude = 24, int latitude = 16);
// Radius 0.5, height 2 along y, with flat caps; `segments` around y (>= 3).
[[nodiscard]] MeshData cylinder(int segments = 24);
// 10 x 10 in the xz plane facing +y, `subdivisions` quads along each side (>= 1).
[[nodiscard]] MeshData plane(int subdivisions = 10);
// 1 x 1 in the xy plane facing -z (towards a camera that looks along +z).
[[nodiscard]] MeshData quad();

}  // namespace engine::primitives
