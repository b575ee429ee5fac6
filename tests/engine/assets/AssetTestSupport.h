#pragma once
// Small content files for the asset tests.
#include "../audio/AudioTestSignals.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

namespace asset_test {

inline std::vector<std::uint8_t> pngBytes(int width = 2, int height = 3) {
  engine::render::Image image{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width * height * 4), 200)};
  return engine::render::encodePng(image).value_or(std::vector<std::uint8_t>{});
}

inline std::vector<std::uint8_t> wavBytes(size_t frames = 441) {
  return audio_test::wavBytes({}, audio_test::pcm16(std::vector<std::int16_t>(frames, 1000)));
}

// Plain writes: fixtures need no flush to disk, and fsync would make every test slow.
inline void write(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  ASSERT_TRUE(out.good()) << file;
}
inline void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Runs frames (each one drains the main-thread queue) until `done` holds or a while passes.
using testing_support::pumpUntil;
template <class Frame, class Condition>
bool framesUntil(Frame frame, Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  return pumpUntil(frame, done, limit);
}

}  // namespace asset_test
