#pragma once
// Real output through OpenAL Soft: a thread of its own keeps a few short buffers of the mix
// queued on one streaming source, so the main loop's frame rate never starves the sound.
// Positions read from voices run ahead of what is heard by at most the queued audio
// (kBuffers * kBufferFrames, about 46 ms).
#include "engine/audio/AudioDevice.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  static constexpr int kBuffers = 4;
  static constexpr int kBufferFrames = 512;

  // Opens the default output and starts streaming; nullptr (and a log line) when there is
  // none. Only one may be open at a time, since it owns the process's current OpenAL context.
  [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> open(AudioMixer& mixer);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string name() const override { return "OpenAL: " + deviceName_; }
  void advance(double) override {}

  // Buffers handed to OpenAL so far (for diagnostics and tests).
  [[nodiscard]] std::uint64_t buffersQueued() const { return buffersQueued_.load(); }

 private:
  struct Handles;
  OpenAlAudioDevice(AudioMixer& mixer, std::unique_ptr<Handles> handles, std::string deviceName);
  void stream();

  AudioMixer& mixer_;
  std::unique_ptr<Handles> handles_;
  std::string deviceName_;
  std::atomic<std::uint64_t> buffersQueued_{0};
  std::mutex stopMutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
