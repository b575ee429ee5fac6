// Mixing cost of a busy moment in a run: the song plus effects, 16 voices in all; and a run's
// own shape: the first built-in song streamed from its MP3, with effects layered on.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Mp3Decoder.h"
#include "BenchContent.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

engine::AudioClipPtr tone(double frequency, double seconds, int rate, int channels) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                     static_cast<double>(i / channels) / rate));
  return engine::AudioClip::create("bench", rate, channels, std::move(samples));
}

constexpr std::size_t kBlockFrames = 1024;

void BM_Mix16Voices(benchmark::State& state) {
  engine::AudioMixer mixer;
  const auto song = tone(220.0, 30.0, 44100, 2);
  const auto effect = tone(880.0, 30.0, 22050, 1);  // resampled
  std::vector<engine::AudioVoice> voices;
  for (int i = 0; i < 16; ++i) {
    engine::AudioVoice voice = mixer.createVoice();
    voice.setClip(i % 2 == 0 ? song : effect);
    voice.setLoop(true);
    voice.setVolume(0.3f);
    voice.setPitch(i % 3 == 0 ? 1.0f : 1.0f + 0.05f * static_cast<float>(i));
    voice.play();
    voices.push_back(std::move(voice));
  }
  std::vector<float> block(kBlockFrames * engine::AudioMixer::kChannels);
  for (auto _ : state) {
    mixer.mix(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBlockFrames));
  state.counters["realtime_x"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBlockFrames / engine::AudioMixer::kSampleRate,
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix16Voices);

engine::AudioClipPtr firstBuiltInSong() {
  using bench_content::kGenerated;
  const auto manifest = nlohmann::json::parse(bench_content::readText(kGenerated / "content_manifest.json"));
  for (const auto& song : manifest["songs"]) {
    if (!song.contains("builtIn")) continue;
    const std::string bytes = bench_content::readText(kGenerated / song["builtIn"]["audio"].get<std::string>());
    return engine::streamMp3(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), song["id"].get<std::string>()).clip;
  }
  return nullptr;
}

// One device block of a run per iteration: the song at its own rate, four effects sounding, the
// song's spectrum recorded. Decoding runs on the stream's worker, off this thread's clock: read
// the CPU column, as the wall one also counts waiting for a worker outpaced by the mixing.
void BM_MixStreamedSong(benchmark::State& state) {
  engine::AudioMixer mixer;
  const auto song = firstBuiltInSong();
  if (!song) {
    state.SkipWithError("no built-in song");
    return;
  }
  const auto effect = tone(660.0, 0.5, 44100, 1);
  engine::AudioVoice music = mixer.createVoice();
  music.setClip(song);
  music.setLoop(true);
  music.play();
  std::vector<float> bins(64);
  music.spectrum(bins);
  std::vector<engine::AudioVoice> effects;
  for (int i = 0; i < 4; ++i) effects.push_back(mixer.createVoice());
  constexpr std::size_t kDeviceFrames = 735;  // one 60 Hz frame
  std::vector<float> block(kDeviceFrames * engine::AudioMixer::kChannels);
  std::size_t blocks = 0;
  for (auto _ : state) {
    // A new effect every few frames keeps four of them sounding.
    if (blocks++ % 8 == 0) effects[(blocks / 8) % effects.size()].playOneShot(effect, 0.5f);
    mixer.mix(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["realtime_x"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kDeviceFrames / engine::AudioMixer::kSampleRate,
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixStreamedSong);

// The hall's spectrum bars read 64 bins once per frame.
void BM_Spectrum64(benchmark::State& state) {
  engine::AudioMixer mixer;
  engine::AudioVoice voice = mixer.createVoice();
  voice.setClip(tone(440.0, 5.0, 44100, 2));
  voice.play();
  std::vector<float> block(kBlockFrames * engine::AudioMixer::kChannels);
  mixer.mix(block);
  std::vector<float> bins(64);
  for (auto _ : state) {
    benchmark::DoNotOptimize(mixer.spectrum(bins));
  }
}
BENCHMARK(BM_Spectrum64);

}  // namespace
