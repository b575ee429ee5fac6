/*
 * Creates mpg123 handles that deliver one known sample encoding, and converts that output to
 * float. Float is tried first and signed 16-bit second; the encoding chosen goes back to the
 * caller, who must pass it on to appendMp3Samples.
 */
#include "engine/audio/Mp3Handle.h"

#include <cstdint>
#include <cstring>

namespace engine::detail {
namespace {

// Accept every standard rate in mono or stereo as `encoding`.
bool acceptOutputFormat(mpg123_handle* handle, int encoding) {
  // Clears the handle's default formats, so that just the encoding added below can come out; this
  // also wipes a failed float attempt before the 16-bit one.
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

Mp3Handle makeMp3Handle(int& encoding, std::string& error) {
  int status = MPG123_OK;
  Mp3Handle handle(mpg123_new(nullptr, &status));
  if (!handle) {
    error = mpg123_plain_strerror(status);
    return nullptr;
  }
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
  encoding = MPG123_ENC_FLOAT_32;
  if (!acceptOutputFormat(handle.get(), encoding)) {
    encoding = MPG123_ENC_SIGNED_16;
    if (!acceptOutputFormat(handle.get(), encoding)) {
      error = "decoder offers no usable output format";
      return nullptr;
    }
  }
  return handle;
}

// Writes from out[0]; the caller provides room for every whole sample in size.
void appendMp3Samples(const unsigned char* bytes, std::size_t size, int encoding, float* out) {
  if (encoding == MPG123_ENC_FLOAT_32) {
    std::memcpy(out, bytes, size / sizeof(float) * sizeof(float));
    return;
  }
  const std::size_t count = size / sizeof(std::int16_t);
  for (std::size_t i = 0; i < count; ++i) {
    std::int16_t value = 0;
    std::memcpy(&value, bytes + i * sizeof(value), sizeof(value));
    // Maps -32768 to -1.0 and 32767 to just under 1.0.
    out[i] = static_cast<float>(value) / 32768.0f;
  }
}

}  // namespace engine::detail
