#pragma once
// MP3 bytes to an AudioClip with libmpg123, fed from memory.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Decodes every frame it can. A stream cut short keeps what was decoded before the cut (with a
// warning); bytes with no decodable frame give an error and a log line. Thread-safe.
[[nodiscard]] AudioDecodeResult decodeMp3(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace engine
