/*
 * Draws short texts as block digits into a texture and wraps it as a sprite. gateLabel sizes the
 * image from the text length, then copies each character's glyph cell by cell; gateLabels calls it
 * for the five finish gates.
 */
#include "scenes/game/GateLabels.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace scenes::game {
namespace {

// 3 x 5 glyphs, rows top to bottom, '#' lit.
const std::map<char, std::array<const char*, 5>>& glyphs() {
  static const std::map<char, std::array<const char*, 5>> table{
      {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
      {'2', {"###", "..#", "###", "#..", "###"}}, {'5', {"###", "#..", "###", "..#", "###"}},
      {'.', {"...", "...", "...", "...", ".#."}}, {'x', {"...", "#.#", ".#.", "#.#", "..."}},
  };
  return table;
}

}  // namespace

engine::render::Sprite gateLabel(std::string_view text) {
  constexpr int kScale = 8;
  constexpr int kPad = 1;
  // Each character takes four cells, three for the glyph and one as a gap, plus a one-cell border.
  // "x1.5" gives 4 * 4 + 2 = 18 columns, so 144 by 56 pixels.
  const int columns = static_cast<int>(text.size()) * 4 + kPad * 2;
  const int rows = 5 + kPad * 2;
  engine::render::Image image;
  image.width = columns * kScale;
  image.height = rows * kScale;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
  const auto light = [&](int cx, int cy) {
    for (int y = 0; y < kScale; ++y) {
      for (int x = 0; x < kScale; ++x) {
        // Row 0 of the image is the bottom row.
        const int px = cx * kScale + x;
        // The glyph's top row has cy = 1 and lands on pixel rows 40 to 47 of 56.
        const int py = (rows - 1 - cy) * kScale + y;
        const size_t at = (static_cast<size_t>(py) * image.width + px) * 4;
        image.pixels[at] = 255;
        image.pixels[at + 1] = 236;
        image.pixels[at + 2] = 120;
        image.pixels[at + 3] = 255;
      }
    }
  };
  int column = kPad;
  for (const char c : text) {
    // A character without a glyph leaves a blank space, as the column still advances below.
    if (const auto g = glyphs().find(c); g != glyphs().end()) {
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
          if (g->second[static_cast<size_t>(y)][x] == '#') light(column + x, kPad + y);
        }
      }
    }
    column += 4;
  }
  auto texture = std::make_shared<engine::render::Texture>(std::move(image), "gate " + std::string(text));
  engine::render::Sprite sprite = engine::render::Sprite::fromTexture(texture, std::string(text));
  sprite.pixelsPerUnit = 40;
  return sprite;
}

std::array<engine::render::Sprite, 5> gateLabels() {
  // The order is the gate order: buildFinish uses entry k for the label of gate k + 1.
  return {gateLabel("x1"), gateLabel("x1.5"), gateLabel("x2"), gateLabel("x2.5"), gateLabel("x5")};
}

}  // namespace scenes::game
