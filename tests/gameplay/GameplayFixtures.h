#pragma once
// Shared inputs of the gameplay suite: the preset tuning, hand-made roads, and the charts and
// roads the content generator wrote.
#include "core/ConfigCenter.h"
#include "engine/spline/RoadSplineLoader.h"
#include "gameplay/JsonLoad.h"
#include "gameplay/LevelTuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gameplay_testing {

inline const std::filesystem::path kGenerated = LANEBEAT_GENERATED_DIR;

// The tuning exactly as a fresh ConfigCenter holds it.
inline LevelTuning presetTuning() {
  const ConfigCenter config;
  return LevelTuning::From(config);
}

inline engine::SplinePoint at(const glm::vec3& position) {
  engine::SplinePoint p;
  p.position = position;
  return p;
}

// Along +z from the origin, up +y, right +x.
inline engine::Spline straightRoad(float length) {
  return engine::Spline({at({0, 0, 0}), at({0, 0, length})}, engine::SplineType::Linear, false, 1);
}

// A flat arc of `radius` turning right from the origin (heading +z, bending towards +x),
// finely sampled so distances along it match the circle's.
inline engine::Spline arcRoad(float radius, float degrees, int points = 91) {
  std::vector<engine::SplinePoint> ps;
  for (int i = 0; i < points; ++i) {
    const float a = glm::radians(degrees) * static_cast<float>(i) / static_cast<float>(points - 1);
    ps.push_back(at({radius - radius * std::cos(a), 0, radius * std::sin(a)}));
  }
  return engine::Spline(std::move(ps), engine::SplineType::CatmullRom, false, 20);
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Chart {
  std::string name;
  std::vector<Rhythm> notes;
};

// Every chart the game can play: built in, and the server's (remote songs included).
inline std::vector<Chart> realCharts() {
  std::vector<Chart> charts;
  const auto add = [&](const std::filesystem::path& file) {
    auto notes = JsonLoad::ParseENJsonToObj(readText(file));
    if (!notes) {
      ADD_FAILURE() << "chart does not parse: " << file;
      return;
    }
    for (const Chart& c : charts) {
      if (c.name == file.filename().string()) return;
    }
    charts.push_back({file.filename().string(), std::move(*notes)});
  };
  for (const auto& e : std::filesystem::directory_iterator(kGenerated / "Assets/_A/Json")) add(e.path());
  for (const auto& region : std::filesystem::directory_iterator(kGenerated / "ContentServer/RKVL_Games")) {
    for (const auto& e : std::filesystem::directory_iterator(region.path() / "json")) add(e.path());
  }
  return charts;
}

inline std::vector<engine::RoadSpline> realRoads() {
  std::vector<engine::RoadSpline> roads;
  for (const auto& e : std::filesystem::directory_iterator(kGenerated / "Assets/_A/Road")) {
    auto road = engine::loadRoadSpline(e.path());
    if (road) roads.push_back(std::move(*road));
    else ADD_FAILURE() << "road does not load: " << e.path();
  }
  return roads;
}

}  // namespace gameplay_testing
