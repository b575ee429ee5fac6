/*
 * Lays out the sensitivity controls under a given background and stores pointers to them in the
 * dialog, which gets no behaviour here: no listener is added and no value is set on the slider.
 * The scene objects own the controls, so the dialog's pointers are good only while those objects
 * exist.
 */
#include "scenes/SteeringControls.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/SteeringSlider.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <array>
#include <string>
#include <string_view>

namespace scenes {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

void buildSteeringControls(const UiBuilder& b, SceneObject& bg, SteeringSlider& dialog) {
  b.localisedLabel(bg, "Title", "Set_Sensitivity", 56, {0, 270}, {800, 90}).setColor(kNeon);

  SceneObject& presets = b.element(bg, "Btn", {0, 130}, {780, 120});
  const std::array<std::string_view, 3> names{"low", "middle", "high"};
  const std::array<std::string_view, 3> marks{"Cs", "Cs1", "Cs2"};
  const std::array<std::string_view, 3> keys{"Set_Sensitivity_Low", "Set_Sensitivity_Middle",
                                             "Set_Sensitivity_High"};
  // The index ties a preset's name, mark and key to css[i] and btn[i], so the three arrays must
  // keep the same order: 0 is low, 2 is high.
  for (size_t i = 0; i < names.size(); ++i) {
    // Gives centres at -260, 0 and 260; with faces 230 wide that leaves gaps of 30.
    const float x = -260.0f + 260.0f * static_cast<float>(i);
    ui::Image& face = b.image(presets, std::string(names[i]), {x, 0}, {230, 110}, kTrack);
    b.localisedLabel(face.object(), "Label", keys[i], 44, {0, 0}, {230, 110});
    ui::Image& mark = b.image(face.object(), std::string(marks[i]), {90, 38}, {44, 44}, kNeon);
    b.label(mark.object(), "Glyph", "✓", 36, {0, 0}, {44, 44}).setColor(kNight);
    dialog.css[i] = &mark.object();
    dialog.btn[i] = &face.object().addComponent<ui::Button>();
  }

  ui::Image& groove = b.image(bg, "value", {0, -20}, {700, 36}, kTrack);
  SceneObject& fillArea = b.element(groove.object(), "Fill Area", {0, 0}, {700, 36});
  ui::Image& fill = b.image(fillArea, "Fill", {0, 0}, {0, 0}, kNeon);
  // Starts as a strip of no width on the left edge, as high as its area.
  ui::rectOf(fill.object()).set({0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0});
  // 40 narrower than the groove, so the handle's anchor range stops 20 short of each end.
  SceneObject& handleArea = b.element(groove.object(), "Handle Slide Area", {0, 0}, {660, 36});
  ui::Image& handle = b.image(handleArea, "Handle", {0, 0}, {0, 0}, Color::white());
  ui::rectOf(handle.object()).set({0, .5f}, {0, .5f}, {.5f, .5f}, {0, 0}, {60, 60});
  auto& slider = groove.object().addComponent<ui::Slider>();
  slider.setFillRect(&ui::rectOf(fill.object()));
  slider.setHandleRect(&ui::rectOf(handle.object()));
  ui::Text& value = b.label(bg, "valueText", SteeringSlider::ValueText(0), 56, {0, -110}, {400, 80});
  value.setColor(kSoft);

  dialog.slider = &slider;
  // The dialog takes the one slider under both fields.
  dialog.valueC = &slider;
  dialog.text = &value;
  dialog.comfirm = &b.textButton(bg, "Comfirm", "Game_Set_Confirm", {0, -250}, {420, 110}, kPink);
}

}  // namespace scenes
