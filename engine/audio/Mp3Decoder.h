#pragma once
// MP3 bytes to an AudioClip with libmpg123, fed from memory: decoded up front, or kept as they are
// and decoded while the clip plays.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Decodes every frame it can. A stream cut short keeps what was decoded before the cut (with a
// warning); bytes with no decodable frame give an error and a log line. Thread-safe.
[[nodiscard]] AudioDecodeResult decodeMp3(std::span<const std::uint8_t> bytes, std::string name);

// A streamed clip over a copy of `bytes`: every frame header is read now, so its length is exact,
// and the voices playing it decode it block by block. A stream shorter than it announces is
// decoded up front as decodeMp3 does; bytes with no MPEG audio give an error and a log line.
// Thread-safe.
[[nodiscard]] AudioDecodeResult streamMp3(std::span<const std::uint8_t> bytes, std::string name);

}  // namespace engine
