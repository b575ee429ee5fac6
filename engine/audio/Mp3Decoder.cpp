/*
 * Turns MP3 bytes into an AudioClip, either as finished samples or as a kept copy that is decoded
 * during playback. decodeMp3 feeds the whole input to a decoder and reads it back in pieces into
 * one growing float array, then checks the result against the announced length. streamMp3 opens an
 * Mp3Stream just to learn the format and length, and hands over to decodeMp3 when the two lengths
 * disagree. Both cap a clip at kMaxSeconds and report failure as a null clip with a reason.
 */
#include "engine/audio/Mp3Decoder.h"

#include "engine/audio/Mp3Handle.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/core/Log.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Far beyond any song; stops a hostile stream from decoding into all of memory.
constexpr double kMaxSeconds = 30.0 * 60.0;

// Logs the reason and returns it in the result, so a caller can leave with one return statement.
AudioDecodeResult fail(const std::string& name, std::string why) {
  log::warn("audio", "cannot decode MP3 '{}': {}", name, why);
  return {nullptr, std::move(why)};
}

}  // namespace

AudioDecodeResult decodeMp3(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) return fail(name, "no data");

  int encoding = 0;
  std::string error;
  const detail::Mp3Handle handle = detail::makeMp3Handle(encoding, error);
  if (!handle) return fail(name, error);
  if (mpg123_open_feed(handle.get()) != MPG123_OK) return fail(name, mpg123_strerror(handle.get()));
  // The whole input goes in with one feed, so a later MPG123_NEED_MORE means the data has run out,
  // not that another feed is due.
  if (mpg123_feed(handle.get(), bytes.data(), bytes.size()) != MPG123_OK)
    return fail(name, mpg123_strerror(handle.get()));

  long rate = 0;
  int channels = 0;
  std::vector<float> samples;
  std::string stopReason;
  std::array<unsigned char, 16384> buffer{};
  for (;;) {
    std::size_t done = 0;
    const int status = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
    // mpg123 reports the format before it delivers samples, so rate and channels are set by the
    // time the size arithmetic below uses them.
    if (status == MPG123_NEW_FORMAT) {
      long newRate = 0;
      int newChannels = 0;
      int newEncoding = 0;
      mpg123_getformat(handle.get(), &newRate, &newChannels, &newEncoding);
      // channels is still 0 at the first report, which is therefore accepted. A later report that
      // differs ends the loop, because a clip has a single rate and channel count; what came
      // before is kept.
      if (channels != 0 && (newRate != rate || newChannels != channels)) {
        stopReason = "format changes mid-stream";
        break;
      }
      rate = newRate;
      channels = newChannels;
      continue;
    }
    if (done > 0 && channels > 0) {
      const std::size_t start = samples.size();
      // done counts bytes: a full 16384-byte buffer is 4096 floats or 8192 16-bit samples. The
      // array must grow first, since appendMp3Samples writes through a bare pointer.
      samples.resize(start + done / (encoding == MPG123_ENC_FLOAT_32 ? sizeof(float) : sizeof(std::int16_t)));
      detail::appendMp3Samples(buffer.data(), done, encoding, samples.data() + start);
      // samples counts every channel, hence the factor: 44100 Hz stereo stops above 158,760,000
      // values. The test follows the append, so the result can pass the limit by up to one buffer.
      if (static_cast<double>(samples.size()) > kMaxSeconds * static_cast<double>(rate) * channels) {
        stopReason = "longer than the 30-minute limit";
        break;
      }
    }
    if (status == MPG123_OK) continue;
    if (status == MPG123_NEED_MORE || status == MPG123_DONE) break;
    // A decoder error ends the loop but does not discard the samples gathered so far; they fail
    // below only if there are none.
    stopReason = mpg123_strerror(handle.get());
    break;
  }

  if (channels == 0 || samples.empty()) {
    return fail(name, stopReason.empty() ? "no MPEG audio frames found" : stopReason);
  }
  // Drops a trailing partial frame, so that the interleaved data divides evenly by the channel
  // count.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  // The encoder's info frame knows the full length; falling short of it means a cut stream.
  const long long expected = mpg123_length(handle.get());
  const auto frames = static_cast<long long>(samples.size() / static_cast<std::size_t>(channels));
  // A negative or zero length means it is unknown and proves nothing. An earlier stopReason is
  // kept, since it already explains the shortfall.
  if (stopReason.empty() && expected > 0 && frames < expected)
    stopReason = "data ends before the stream does";
  if (!stopReason.empty())
    log::warn("audio", "MP3 '{}': stopped early ({}), keeping {:.3f} s", name, stopReason,
              static_cast<double>(samples.size()) / channels / static_cast<double>(rate));
  auto clip = AudioClip::create(name, static_cast<int>(rate), channels, std::move(samples));
  if (!clip) return {nullptr, "decoded format not supported"};
  return {std::move(clip), {}};
}

AudioDecodeResult streamMp3(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) return fail(name, "no data");
  // Copied because the span belongs to the caller, while the clip needs the bytes for as long as
  // it plays.
  auto encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  std::string error;
  const auto stream = Mp3Stream::open(encoded, error);
  if (!stream) return fail(name, error);
  const Mp3Stream::Format& format = stream->format();
  if (!format.whole) return decodeMp3(bytes, std::move(name));  // keeps what a cut stream holds, and warns
  std::size_t frames = format.frames;
  // Frames are per channel, so channels play no part here: at 44100 Hz the limit is 79,380,000
  // frames.
  const auto limit = static_cast<std::size_t>(kMaxSeconds * format.frequency);
  if (frames > limit) {
    log::warn("audio", "MP3 '{}': longer than the 30-minute limit, keeping 30 minutes", name);
    frames = limit;
  }
  auto clip = AudioClip::createStreamed(name, format.frequency, format.channels, frames, std::move(encoded));
  if (!clip) return {nullptr, "decoded format not supported"};
  return {std::move(clip), {}};
}

}  // namespace engine
