/*
 * Ties one mixer to one output device: the mixer is built first and the device destroyed first,
 * since the device takes its samples from the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output) : device_(openAudioDevice(mixer_, output)) {
  log::info("audio", "output: {}", device_->name());
}

AudioSystem::~AudioSystem() { device_.reset(); }

AudioSystem& AudioSystem::of(World& world) {
  if (AudioSystem* existing = world.service<AudioSystem>()) return *existing;
  return world.addService<AudioSystem>(AudioOutput::Virtual);
}

}  // namespace engine
