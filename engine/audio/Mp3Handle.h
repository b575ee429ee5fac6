#pragma once
// Internal to the audio module: an owned libmpg123 handle set up the way every MP3 path here
// decodes (quiet, gapless, float output where the library offers it).
#include <mpg123.h>

#include <memory>
#include <string>

namespace engine::detail {

struct Mp3HandleDeleter {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using Mp3Handle = std::unique_ptr<mpg123_handle, Mp3HandleDeleter>;

// A new handle, or nullptr with `error` set. `encoding` gets the output encoding chosen:
// 32-bit float, or signed 16-bit when float is not built in.
Mp3Handle makeMp3Handle(int& encoding, std::string& error);

// Converts `bytes` of decoder output in `encoding` to floats appended to `out`.
void appendMp3Samples(const unsigned char* bytes, std::size_t size, int encoding, float* out);

}  // namespace engine::detail
