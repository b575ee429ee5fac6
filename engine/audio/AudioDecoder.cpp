/*
 * Chooses a decoder from the bytes and runs it off the main thread. AudioDecoder::decode moves the
 * input into a worker job, which calls decodeAudio and posts the result with its callback to the
 * main-thread queue.
 */
#include "engine/audio/AudioDecoder.h"

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

// MP3s this large (about 16 s at 128 kbit/s: songs, not effects) stay compressed in memory.
constexpr std::size_t kStreamFromBytes = 256 * 1024;

}  // namespace

AudioDecodeResult decodeAudio(std::span<const std::uint8_t> bytes, std::string name) {
  // Tested before the size, so a WAV goes to decodeWav however large it is.
  if (looksLikeWav(bytes)) return decodeWav(bytes, std::move(name));
  if (bytes.size() >= kStreamFromBytes) return streamMp3(bytes, std::move(name));
  return decodeMp3(bytes, std::move(name));
}

AudioDecoder::AudioDecoder(MainThreadQueue& queue) : queue_(queue) {}

AudioDecoder::~AudioDecoder() = default;

void AudioDecoder::decode(std::vector<std::uint8_t> bytes, std::string name, Done done) {
  // The lambda is mutable so that the name and callback can be moved out of it. Without a callback
  // the clip is still decoded, then discarded.
  worker_.post([this, bytes = std::move(bytes), name = std::move(name), done = std::move(done)]() mutable {
    AudioDecodeResult result = decodeAudio(bytes, std::move(name));
    if (done) {
      queue_.post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    }
  });
}

std::size_t AudioDecoder::pending() const { return worker_.pending(); }

}  // namespace engine
