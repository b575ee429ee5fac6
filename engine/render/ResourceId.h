#pragma once
// Ids for meshes, textures, render targets and materials. The GPU caches key on them, so an
// id is never handed out twice in a run: a new mesh can never be mistaken for a freed one
// that happened to live at the same address.
#include <cstdint>

namespace engine::render {

using ResourceId = std::uint64_t;

// Thread-safe; never returns 0 (0 means "none").
[[nodiscard]] ResourceId newResourceId();

}  // namespace engine::render
