// Layout and mesh rebuild of a 500-element UI: a vertical list of 50 rows, each a horizontal
// group (with an image) of a title text and 4 cells with an image and a text label.
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

struct Scene500 {
  World world;
  input::Input input;
  ui::UiSystem ui{world, input};
  std::shared_ptr<text::Font> font{text::Font::loadDefault()};
  SceneObject* list = nullptr;
  std::vector<ui::Image*> images;
  int elements = 0;

  Scene500() {
    SceneObject& canvas = ui::createCanvas(world);
    list = &ui::createElement(world, "List", canvas);
    ui::rectOf(*list).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    auto& column = list->addComponent<ui::VerticalLayoutGroup>();
    column.spacing = 4;
    column.padding = {8, 8, 8, 8};
    for (int r = 0; r < 50; ++r) {
      SceneObject& row = ui::createElement(world, "Row" + std::to_string(r), *list);
      images.push_back(&row.addComponent<ui::Image>());
      auto& h = row.addComponent<ui::HorizontalLayoutGroup>();
      h.spacing = 6;
      h.padding = {4, 4, 4, 4};
      SceneObject& title = ui::createElement(world, "Title", row);
      auto& titleText = title.addComponent<ui::Text>();
      titleText.setFont(font);
      titleText.setFontSize(28);
      titleText.setText("Row " + std::to_string(r));
      elements += 2;
      for (int c = 0; c < 4; ++c) {
        SceneObject& cell = ui::createElement(world, "Cell", row);
        auto& img = cell.addComponent<ui::Image>();
        img.setType(ui::Image::Type::Filled);
        img.setFillAmount(0.25f * static_cast<float>(c + 1));
        images.push_back(&img);
        SceneObject& label = ui::createElement(world, "Label", cell);
        ui::rectOf(label).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-8, -8});
        auto& text = label.addComponent<ui::Text>();
        text.setFont(font);
        text.setFontSize(24);
        text.setText("Song " + std::to_string(r * 4 + c) + " 歌曲");
        elements += 2;
      }
    }
    std::vector<render::UiBatch> warm;
    (void)ui.render(warm);
  }
};

// Everything moves: a change at the top resizes every row and cell, so every mesh rebuilds.
void BM_UiLayoutAndRebuild500(benchmark::State& state) {
  Scene500 scene;
  auto& column = *scene.list->getComponent<ui::VerticalLayoutGroup>();
  std::vector<render::UiBatch> batches;
  int flip = 0;
  for (auto _ : state) {
    column.padding.left = (flip ^= 1) ? 8.0f : 12.0f;
    ui::rectOf(*scene.list).markLayoutDirty();
    batches.clear();
    const ui::UiBatchStats stats = scene.ui.render(batches);
    benchmark::DoNotOptimize(stats.vertices);
  }
  state.counters["elements"] = static_cast<double>(scene.elements);
}
BENCHMARK(BM_UiLayoutAndRebuild500)->Unit(benchmark::kMicrosecond);

// A steady frame: no layout, no rebuild, only batching.
void BM_UiBatchOnly500(benchmark::State& state) {
  Scene500 scene;
  std::vector<render::UiBatch> batches;
  for (auto _ : state) {
    batches.clear();
    const ui::UiBatchStats stats = scene.ui.render(batches);
    benchmark::DoNotOptimize(stats.vertices);
  }
}
BENCHMARK(BM_UiBatchOnly500)->Unit(benchmark::kMicrosecond);

// One fill amount changes per frame: one mesh rebuild on top of batching.
void BM_UiOneFillChange500(benchmark::State& state) {
  Scene500 scene;
  std::vector<render::UiBatch> batches;
  float amount = 0.0f;
  for (auto _ : state) {
    amount = amount > 0.9f ? 0.0f : amount + 0.01f;
    scene.images[17]->setFillAmount(amount);
    batches.clear();
    const ui::UiBatchStats stats = scene.ui.render(batches);
    benchmark::DoNotOptimize(stats.vertices);
  }
}
BENCHMARK(BM_UiOneFillChange500)->Unit(benchmark::kMicrosecond);

}  // namespace
