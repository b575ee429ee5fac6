/*
 * Walks the chunks of a RIFF file, remembers the format and the first data chunk, and converts the
 * samples to floats for an AudioClip. The format is checked only after the walk, so the conversion
 * loop can rely on a supported sample type and a block align that fits it. Malformed input leaves
 * through fail(), which logs the reason and returns a result without a clip.
 */
#include "engine/audio/WavDecoder.h"

#include "engine/core/Log.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of the data matters. The caller must have checked that the bytes exist.
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Compares exactly four bytes, so the tag must have four characters, as in "fmt " with its
// trailing space.
bool tagIs(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

AudioDecodeResult fail(const std::string& name, std::string why) {
  log::warn("audio", "cannot decode WAV '{}': {}", name, why);
  return {nullptr, std::move(why)};
}

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// Reads a "fmt " chunk body; extensible headers are reduced to the format tag of their subtype.
std::optional<Format> readFormat(std::span<const std::uint8_t> body) {
  if (body.size() < 16) return std::nullopt;
  // Bytes 8 to 11, the average byte rate, are skipped because nothing here depends on them.
  Format format{readU16(body, 0), readU16(body, 2), readU32(body, 4), readU16(body, 12),
                readU16(body, 14)};
  if (format.tag == kFormatExtensible) {
    // The subformat GUID fills bytes 24 to 39, so an extensible body is complete only from 40
    // bytes on.
    if (body.size() < 40) return std::nullopt;
    // The subformat GUID begins with the plain format tag.
    format.tag = readU16(body, 24);
  }
  return format;
}

}  // namespace

bool looksLikeWav(std::span<const std::uint8_t> bytes) {
  // Bytes 4 to 7 hold the RIFF size, which is not compared with the real length; the chunk walk
  // goes by the bytes present.
  return bytes.size() >= 12 && tagIs(bytes, 0, "RIFF") && tagIs(bytes, 8, "WAVE");
}

AudioDecodeResult decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
  if (!looksLikeWav(bytes)) return fail(name, "not a RIFF/WAVE file");

  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  bool truncated = false;
  std::size_t at = 12;
  // A chunk header takes 8 bytes, a tag and a size; fewer left over at the end are ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = readU32(bytes, at + 4);
    const std::size_t bodyStart = at + 8;
    const std::size_t available = bytes.size() - bodyStart;
    // The declared size comes from the file, so it is clamped to what is left to keep subspan() in
    // bounds.
    const std::size_t bodySize = size <= available ? size : available;
    const auto body = bytes.subspan(bodyStart, bodySize);
    if (tagIs(bytes, at, "fmt ")) {
      format = readFormat(body);
      if (!format) return fail(name, "\"fmt \" chunk too short");
    } else if (tagIs(bytes, at, "data")) {
      data = body;
      haveData = true;
      truncated = size > available;
      // The walk ends at the first data chunk, so a format chunk placed after it is not seen and
      // the file is refused below.
      break;
    }
    if (size > available) break;
    // A chunk at 12 with a size of 5 puts the next one at 12 + 8 + 5 + 1 = 26.
    at = bodyStart + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!format) return fail(name, "no \"fmt \" chunk before the data");
  if (!haveData) return fail(name, "no \"data\" chunk");

  const bool pcm16 = format->tag == kFormatPcm && format->bits == 16;
  const bool float32 = format->tag == kFormatFloat && format->bits == 32;
  if (!pcm16 && !float32)
    return fail(name, fmt::format("format {} with {} bits not supported (16-bit PCM or 32-bit float)",
                                  format->tag, format->bits));
  if (format->channels < 1 || format->channels > AudioClip::kMaxChannels)
    return fail(name, fmt::format("{} channels not supported", format->channels));
  if (format->rate < static_cast<std::uint32_t>(AudioClip::kMinFrequency) ||
      format->rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency))
    return fail(name, fmt::format("sample rate {} Hz out of range", format->rate));
  const std::size_t bytesPerSample = format->bits / 8u;
  // Equality also makes the block align nonzero, as the divisions below need, and keeps every
  // sample read inside the data. 16-bit stereo must give 4.
  if (format->blockAlign != format->channels * bytesPerSample)
    return fail(name, fmt::format("block align {} does not match {} channels of {} bits",
                                  format->blockAlign, format->channels, format->bits));

  // Rounds down to whole frames: 10 bytes with a block align of 4 keep 2 frames and drop the last
  // 2 bytes.
  const std::size_t frames = data.size() / format->blockAlign;
  if (frames == 0) return fail(name, "no audio frames");
  if (truncated || data.size() % format->blockAlign != 0)
    log::warn("audio", "WAV '{}': data chunk cut short, keeping {} frames", name, frames);

  std::vector<float> samples(frames * format->channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t offset = i * bytesPerSample;
    if (pcm16) {
      const auto value = static_cast<std::int16_t>(readU16(data, offset));
      // Maps -32768 to exactly -1 and 32767 to just under 1.
      samples[i] = static_cast<float>(value) / 32768.0f;
    } else {
      const std::uint32_t bits = readU32(data, offset);
      float value = 0.0f;
      // Copies the bit pattern, since a pointer cast would break the aliasing rules.
      std::memcpy(&value, &bits, sizeof(value));
      samples[i] = value;
    }
  }
  auto clip = AudioClip::create(name, static_cast<int>(format->rate), format->channels,
                                std::move(samples));
  if (!clip) return {nullptr, "clip format refused"};
  return {std::move(clip), {}};
}

}  // namespace engine
