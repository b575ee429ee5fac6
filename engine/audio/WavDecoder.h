#pragma once
// RIFF/WAVE bytes to an AudioClip: 16-bit integer or 32-bit float PCM, mono or stereo.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Checks the RIFF, "fmt " and "data" chunks. A data chunk cut short keeps the whole frames that
// are present (with a warning); anything else malformed gives an error and a log line.
[[nodiscard]] AudioDecodeResult decodeWav(std::span<const std::uint8_t> bytes, std::string name);

// True when `bytes` start like a RIFF/WAVE file.
[[nodiscard]] bool looksLikeWav(std::span<const std::uint8_t> bytes);

}  // namespace engine
