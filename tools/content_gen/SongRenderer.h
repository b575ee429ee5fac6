#pragma once
#include "Composer.h"
#include "Dsp.h"

namespace content {

// Renders a composed score to a mixed, mastered stereo buffer of score.duration seconds.
[[nodiscard]] StereoBuffer renderSong(const SongSpec& spec, const Score& score);

} // namespace content
