#pragma once
// The generated content the benchmarks read (songs, charts, roads); a missing file stops the run.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace bench_content {

inline const std::filesystem::path kGenerated = LANEBEAT_GENERATED_DIR;

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace bench_content
