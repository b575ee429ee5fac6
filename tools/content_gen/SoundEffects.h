#pragma once
#include "Dsp.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

// The effect names, in the order of the game's sound enumeration.
[[nodiscard]] const std::vector<std::string>& soundEffectNames();
// Renders one named effect; nullopt for a name that is not an effect.
[[nodiscard]] std::optional<StereoBuffer> renderSoundEffect(const std::string& name);

} // namespace content
