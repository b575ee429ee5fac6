/*
 * Plays the mixer's output through one OpenAL source fed from a small ring of buffers. open
 * acquires device, context, source and buffers in that order, and the constructor then starts a
 * thread running stream, which fills and queues all buffers, starts playback and refills each one
 * as it is used up. The destructor signals that thread and joins it before the OpenAL objects are
 * released. stopping_ is shared between the two under stopMutex_.
 */
#include "engine/audio/OpenAlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine {

// Owns the OpenAL objects and releases them in reverse order of creation. The null checks and
// flags let open return at any stage and have just what was obtained cleaned up.
struct OpenAlAudioDevice::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALuint source = 0;
  std::array<ALuint, kBuffers> buffers{};
  bool haveSource = false;
  bool haveBuffers = false;

  ~Handles() {
    if (haveSource) {
      alSourceStop(source);
      // Detaches the queue from the stopped source; OpenAL refuses to delete buffers that are
      // still attached to one.
      alSourcei(source, AL_BUFFER, 0);
      alDeleteSources(1, &source);
    }
    if (haveBuffers) alDeleteBuffers(kBuffers, buffers.data());
    if (context) {
      // A context must not be current when it is destroyed.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::open(AudioMixer& mixer) {
  auto handles = std::make_unique<Handles>();
  handles->device = alcOpenDevice(nullptr);
  if (!handles->device) {
    log::warn("audio", "no audio output device could be opened (OpenAL)");
    return nullptr;
  }
  // Key and value pairs, closed by a zero.
  const ALCint attributes[] = {ALC_FREQUENCY, AudioMixer::kSampleRate, 0};
  handles->context = alcCreateContext(handles->device, attributes);
  if (!handles->context || alcMakeContextCurrent(handles->context) != ALC_TRUE) {
    log::warn("audio", "OpenAL context could not be created (error {:#x})", alcGetError(handles->device));
    return nullptr;
  }
  // Clears any earlier error, so the checks below reflect just the calls they follow.
  alGetError();
  alGenSources(1, &handles->source);
  handles->haveSource = alGetError() == AL_NO_ERROR;
  alGenBuffers(kBuffers, handles->buffers.data());
  handles->haveBuffers = alGetError() == AL_NO_ERROR;
  if (!handles->haveSource || !handles->haveBuffers) {
    log::warn("audio", "OpenAL source or buffers could not be created");
    return nullptr;
  }
  // The mix is already placed: play it as is, not positioned in OpenAL's world.
  alSourcei(handles->source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(handles->source, AL_POSITION, 0.0f, 0.0f, 0.0f);

  const ALCchar* specifier = alcGetString(handles->device, ALC_DEVICE_SPECIFIER);
  std::string deviceName = specifier ? specifier : "default";
  log::info("audio", "output: OpenAL '{}' at {} Hz", deviceName, AudioMixer::kSampleRate);
  return std::unique_ptr<OpenAlAudioDevice>(
      new OpenAlAudioDevice(mixer, std::move(handles), std::move(deviceName)));
}

OpenAlAudioDevice::OpenAlAudioDevice(AudioMixer& mixer, std::unique_ptr<Handles> handles,
                                     std::string deviceName)
    : mixer_(mixer), handles_(std::move(handles)), deviceName_(std::move(deviceName)) {
  // Started in the body, once all members are initialised, since stream uses them straight away.
  thread_ = std::thread([this] { stream(); });
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  // Must finish before handles_ is destroyed, because the thread still uses its source and
  // buffers.
  thread_.join();
}

void OpenAlAudioDevice::stream() {
  std::vector<float> mixed(kBufferFrames * AudioMixer::kChannels);
  std::vector<ALshort> pcm(mixed.size());
  const ALuint source = handles_->source;
  auto fill = [&](ALuint buffer) {
    mixer_.mix(mixed);
    // Scales 1.0 to 32767 and -1.0 to -32767, rounding to the nearest integer.
    for (std::size_t i = 0; i < mixed.size(); ++i)
      pcm[i] = static_cast<ALshort>(std::lrint(mixed[i] * 32767.0f));
    // OpenAL copies the data here, so pcm can be reused for the next buffer.
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), AudioMixer::kSampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
    buffersQueued_.fetch_add(1);
  };

  // Every buffer is queued before playback starts, giving the source its full reserve from the
  // beginning.
  for (ALuint buffer : handles_->buffers) fill(buffer);
  alSourcePlay(source);

  // Wake a few times per buffer so a drained buffer is refilled long before the queue runs dry.
  const auto poll = std::chrono::microseconds(1'000'000LL * kBufferFrames / AudioMixer::kSampleRate / 4);
  bool warnedUnderrun = false;
  std::unique_lock lock(stopMutex_);
  // A timeout returns false and runs one polling pass; a stop request returns true and ends the
  // loop at once. At 44100 Hz a buffer lasts about 11.6 ms, so poll is about 2.9 ms.
  while (!stopSignal_.wait_for(lock, poll, [this] { return stopping_; })) {
    // Released while mixing, so the destructor can set stopping_ without waiting for a refill.
    lock.unlock();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Just the processed buffers can be unqueued; they come back oldest first and rejoin at the
    // tail, which keeps the sound in order.
    for (ALint i = 0; i < processed; ++i) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      fill(buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      // Starved (the machine stalled): start again from what is queued now.
      if (!warnedUnderrun) log::debug("audio", "OpenAL queue ran dry; restarting");
      // Limits the log to one line per device, however often playback restarts.
      warnedUnderrun = true;
      alSourcePlay(source);
    }
    lock.lock();
  }
}

}  // namespace engine
