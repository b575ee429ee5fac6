// "ChartTrim": the chart trim tool over the first built-in chart (by file name); a camera so the
// window has something to clear. Without generated content the tool logs that it has no chart.
#include "scenes/devtools/DevToolScenes.h"

#include "devtools/SubRhythmLen.h"
#include "engine/assets/DefaultContentRoots.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace scenes::devtools {
namespace {

std::filesystem::path firstChart() {
  const std::filesystem::path folder = engine::defaultCatalogueRoot() / "Assets" / "_A" / "Json";
  std::vector<std::filesystem::path> charts;
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".json") charts.push_back(entry.path());
    }
  }
  std::sort(charts.begin(), charts.end());
  return charts.empty() ? std::filesystem::path() : charts.front();
}

}  // namespace

void buildChartTrim(engine::World& world) {
  engine::SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();

  const std::filesystem::path chart = firstChart();
  if (chart.empty()) engine::log::warn("devtools", "chart trim: no built-in chart found");
  auto& tool = world.createObject("SubRhythmLen").addComponent<SubRhythmLen>();
  tool.a.text = chart.empty() ? std::string() : engine::files::readText(chart).value_or(std::string());
}

}  // namespace scenes::devtools
