#pragma once
#include "SongSpec.h"

#include <string>

namespace content {

// A square neon cover (512 × 512 SVG): gradient sky, the song's motif, its title and artist.
[[nodiscard]] std::string coverSvg(const SongSpec& spec);
// "hsl(...)" style colour as #rrggbb.
[[nodiscard]] std::string hslHex(double hue, double sat, double light);
[[nodiscard]] std::string xmlEscape(const std::string& text);

} // namespace content
