#pragma once
// Reads the generated content once for every content test.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace content_test {

inline const std::filesystem::path kGenerated = LANEBEAT_GENERATED_DIR;
inline const std::filesystem::path kAssets = LANEBEAT_ASSETS_DIR;

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses a JSON file; a missing or broken file fails the calling test and yields null.
inline nlohmann::json readJson(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) {
    ADD_FAILURE() << "missing " << path;
    return nullptr;
  }
  auto doc = nlohmann::json::parse(readText(path), nullptr, false);
  if (doc.is_discarded()) {
    ADD_FAILURE() << path << " is not valid JSON";
    return nullptr;
  }
  return doc;
}

inline const nlohmann::json& manifest() {
  static const nlohmann::json doc = readJson(kGenerated / "content_manifest.json");
  return doc;
}
inline const nlohmann::json& tables() {
  static const nlohmann::json doc = readJson(kGenerated / "Resources/TableTool/allInOne.json");
  return doc;
}
inline const nlohmann::json& catalogue() {
  static const nlohmann::json doc = readJson(kGenerated / "Resources/Data/MusicList.json");
  return doc;
}
inline const nlohmann::json& addressCatalog() {
  static const nlohmann::json doc = readJson(kGenerated / "Catalogue/catalog.json");
  return doc;
}

// The address catalogue entry for an address, or null.
inline const nlohmann::json* findAddress(const std::string& address) {
  for (const auto& e : addressCatalog()["entries"]) {
    if (e["address"] == address) return &e;
  }
  return nullptr;
}

inline std::set<std::string> addressesWithLabel(const std::string& label) {
  std::set<std::string> out;
  for (const auto& e : addressCatalog()["entries"]) {
    for (const auto& l : e["labels"]) {
      if (l == label) out.insert(e["address"].get<std::string>());
    }
  }
  return out;
}

// Rows of one table of the tables document.
inline const nlohmann::json& rows(const std::string& table) {
  return tables()[table]["Data"];
}

// Level end of the longest level the game can build for a last note at `lastNoteMs`
// (speed 50: 0.2 s lead, 1 s start delay, plus the 120 units before the finish).
inline double levelEndLength(double lastNoteMs) {
  return 50.0 * (1000.0 * 0.2 + 1000.0 + lastNoteMs) / 1000.0 + 100.0 + 20.0;
}

// Last "/" segment of a URL or path.
inline std::string lastSegment(const std::string& s) {
  const auto slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace content_test
