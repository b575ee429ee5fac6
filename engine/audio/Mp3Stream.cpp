/*
 * Lets mpg123 read an MP3 from shared memory through a pair of read and seek callbacks that move a
 * cursor in Source. open scans the stream for its exact length, rewinds it and records the format;
 * after that, seek and read work on the same handle, so each read continues where the last one or
 * a seek left off.
 */
#include "engine/audio/Mp3Stream.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Copies at most what remains and returns 0 at the end, which mpg123 takes as end of file. With
// 1000 bytes and the cursor at 900, a request for 300 yields 100.
ssize_t readSource(void* handle, void* buffer, std::size_t size) {
  auto& source = *static_cast<Mp3Stream::Source*>(handle);
  const std::size_t total = source.bytes->size();
  const std::size_t count = std::min(size, total - std::min(source.cursor, total));
  if (count > 0) std::memcpy(buffer, source.bytes->data() + source.cursor, count);
  source.cursor += count;
  return static_cast<ssize_t>(count);
}

off_t seekSource(void* handle, off_t offset, int whence) {
  auto& source = *static_cast<Mp3Stream::Source*>(handle);
  const auto total = static_cast<off_t>(source.bytes->size());
  off_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<off_t>(source.cursor);
  else if (whence == SEEK_END) base = total;
  else if (whence != SEEK_SET) return -1;
  const off_t target = base + offset;
  // A target equal to total is valid: it is the end position, from which the next read returns 0.
  if (target < 0 || target > total) return -1;
  source.cursor = static_cast<std::size_t>(target);
  return target;
}

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::open(Bytes bytes, std::string& error) {
  if (!bytes || bytes->empty()) {
    error = "no data";
    return nullptr;
  }
  std::unique_ptr<Mp3Stream> stream(new Mp3Stream());
  // Source lives on the heap because the decoder holds its address across calls. It is declared
  // before handle_, so the handle is closed before it goes away.
  stream->source_ = std::make_unique<Source>(Source{std::move(bytes), 0});
  stream->handle_ = detail::makeMp3Handle(stream->encoding_, error);
  mpg123_handle* handle = stream->handle_.get();
  if (!handle) return nullptr;
  if (mpg123_replace_reader_handle(handle, readSource, seekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle, stream->source_.get()) != MPG123_OK) {
    error = mpg123_strerror(handle);
    return nullptr;
  }
  // The length the encoder's info frame announces, before the scan counts the frames there are.
  const off_t announced = mpg123_length(handle);
  // The scan replaces the announced length with a counted one, so announced has to be taken before
  // it.
  if (mpg123_scan(handle) != MPG123_OK) {
    error = mpg123_strerror(handle);
    return nullptr;
  }
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  const off_t length = mpg123_length(handle);
  if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || channels < 1 || length <= 0) {
    error = "no MPEG audio frames found";
    return nullptr;
  }
  // Puts decoding back at the first frame, so a new stream can be read without a seek.
  if (mpg123_seek(handle, 0, SEEK_SET) < 0) {
    error = mpg123_strerror(handle);
    return nullptr;
  }
  stream->format_ = {static_cast<int>(rate), channels, static_cast<std::size_t>(length), announced == length};
  return stream;
}

bool Mp3Stream::seek(std::size_t frame) {
  return mpg123_seek(handle_.get(), static_cast<off_t>(frame), SEEK_SET) >= 0;
}


std::size_t Mp3Stream::read(std::span<float> out) {
  const auto channels = static_cast<std::size_t>(format_.channels);
  const std::size_t sampleBytes = encoding_ == MPG123_ENC_FLOAT_32 ? sizeof(float) : sizeof(std::int16_t);
  // Rounds down to whole frames: 7 floats of stereo space take 6.
  const std::size_t wanted = out.size() / channels * channels;
  std::size_t written = 0;
  while (written < wanted) {
    // Asks for exactly the bytes still missing, so no decoded samples are left over to carry into
    // the next call.
    raw_.resize((wanted - written) * sampleBytes);
    std::size_t done = 0;
    const int status = mpg123_read(handle_.get(), raw_.data(), raw_.size(), &done);
    if (done > 0) {
      detail::appendMp3Samples(raw_.data(), done, encoding_, out.data() + written);
      written += done / sampleBytes;
    }
    // A format notice may come without samples and is simply read past. MPG123_OK with nothing
    // decoded ends the loop, which could otherwise spin forever.
    if (status == MPG123_NEW_FORMAT || (status == MPG123_OK && done > 0)) continue;
    break;  // the end, or a broken frame: the caller fills silence
  }
  return written / channels;
}

}  // namespace engine
