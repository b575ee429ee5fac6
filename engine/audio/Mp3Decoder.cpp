#include "engine/audio/Mp3Decoder.h"

#include "engine/core/Log.h"

#include <mpg123.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Far beyond any song; stops a hostile stream from decoding into all of memory.
constexpr double kMaxSeconds = 30.0 * 60.0;

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

AudioDecodeResult fail(const std::string& name, std::string why) {
  log::warn("audio", "cannot decode MP3 '{}': {}", name, why);
  return {nullptr, std::move(why)};
}

// Accept every standard rate in mono or stereo as `encoding`.
bool acceptOutputFormat(mpg123_handle* handle, int encoding) {
  if (mpg123_format_none(handle) != MPG123_OK) return false;
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) {
    if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, encoding) != MPG123_OK)
      return false;
  }
  return true;
}

}  // namespace

AudioDecodeResult decodeMp3(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) return fail(name, "no data");

  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return fail(name, mpg123_plain_strerror(error));
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);

  int encoding = MPG123_ENC_FLOAT_32;
  if (!acceptOutputFormat(handle.get(), encoding)) {
    encoding = MPG123_ENC_SIGNED_16;
    if (!acceptOutputFormat(handle.get(), encoding))
      return fail(name, "decoder offers no usable output format");
  }
  if (mpg123_open_feed(handle.get()) != MPG123_OK) return fail(name, mpg123_strerror(handle.get()));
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
    if (status == MPG123_NEW_FORMAT) {
      long newRate = 0;
      int newChannels = 0;
      int newEncoding = 0;
      mpg123_getformat(handle.get(), &newRate, &newChannels, &newEncoding);
      if (channels != 0 && (newRate != rate || newChannels != channels)) {
        stopReason = "format changes mid-stream";
        break;
      }
      rate = newRate;
      channels = newChannels;
      continue;
    }
    if (done > 0 && channels > 0) {
      if (encoding == MPG123_ENC_FLOAT_32) {
        const std::size_t count = done / sizeof(float);
        const std::size_t start = samples.size();
        samples.resize(start + count);
        std::memcpy(samples.data() + start, buffer.data(), count * sizeof(float));
      } else {
        const std::size_t count = done / sizeof(std::int16_t);
        for (std::size_t i = 0; i < count; ++i) {
          std::int16_t value = 0;
          std::memcpy(&value, buffer.data() + i * sizeof(value), sizeof(value));
          samples.push_back(static_cast<float>(value) / 32768.0f);
        }
      }
      if (static_cast<double>(samples.size()) > kMaxSeconds * static_cast<double>(rate) * channels) {
        stopReason = "longer than the 30-minute limit";
        break;
      }
    }
    if (status == MPG123_OK) continue;
    if (status == MPG123_NEED_MORE || status == MPG123_DONE) break;
    stopReason = mpg123_strerror(handle.get());
    break;
  }

  if (channels == 0 || samples.empty()) {
    return fail(name, stopReason.empty() ? "no MPEG audio frames found" : stopReason);
  }
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  // The encoder's info frame knows the full length; falling short of it means a cut stream.
  const long long expected = mpg123_length(handle.get());
  const auto frames = static_cast<long long>(samples.size() / static_cast<std::size_t>(channels));
  if (stopReason.empty() && expected > 0 && frames < expected)
    stopReason = "data ends before the stream does";
  if (!stopReason.empty())
    log::warn("audio", "MP3 '{}': stopped early ({}), keeping {:.3f} s", name, stopReason,
              static_cast<double>(samples.size()) / channels / static_cast<double>(rate));
  auto clip = AudioClip::create(name, static_cast<int>(rate), channels, std::move(samples));
  if (!clip) return {nullptr, "decoded format not supported"};
  return {std::move(clip), {}};
}

}  // namespace engine
