/*
 * Makes the pieces that loading screens have in common out of plain coloured images and language
 * texts. Each builder adds its objects under the root it is given and returns the control that a
 * controller needs, if there is one. Nothing is animated or wired to a click here; that is left to
 * the caller's component.
 */
#include "scenes/panels/LoadingLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace scenes::loading_look {

namespace ui = engine::ui;
using engine::SceneObject;

// Anchors on opposite corners with no extra size make the rect follow its parent through every
// resize.
void fillParent(SceneObject& object) { ui::rectOf(object).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}); }

// For horizonY 120 the dusk band is centred at 420 and 600 high, so it spans 120 to 720; the glow
// lies on 120 and the untilted middle lane runs from 100 down to -900.
void buildBackdrop(UiBuilder& b, SceneObject& root, float horizonY) {
  SceneObject& backdrop = b.stretched(root, "Bg");
  backdrop.addComponent<ui::Image>().setColor(kNight);
  b.image(backdrop, "Horizon", {0, horizonY + 300}, {1080, 600}, kDusk);
  b.image(backdrop, "Glow", {0, horizonY}, {1080, 22}, faded(kPink, 0.8f));
  const float laneTop = horizonY - 20;
  const float laneLength = 1000;
  // Lanes stand at x -390, -195, 0, 195 and 390 and turn by 14 degrees per step. The lane at 390
  // turns 28 degrees, which leans its top left towards the middle.
  for (int lane = -2; lane <= 2; ++lane) {
    ui::Image& stripe = b.image(backdrop, "Lane", {static_cast<float>(lane) * 195.0f, laneTop - laneLength / 2},
                                {10, laneLength}, faded(kNeon, lane == 0 ? 0.5f : 0.28f));
    // Tilted so the lanes meet towards the horizon.
    stripe.object().transform().setLocalEulerAngles({0, 0, static_cast<float>(lane) * 14.0f});
  }
}

ui::Slider& buildBar(UiBuilder& b, SceneObject& root, float y) {
  ui::Image& track = b.image(root, "Slider", {0, y}, {820, 34}, kTrack);
  auto& slider = track.object().addComponent<ui::Slider>();
  // The bar just displays progress; a player's drag must not change its value.
  slider.setInteractable(false);
  SceneObject& fillArea = b.element(track.object(), "Fill Area", {0, 0}, {0, 0});
  fillParent(fillArea);
  // The fill needs no size of its own: it is stretched over the fill area, and the slider then
  // sizes it through setFillRect.
  ui::Image& fill = b.image(fillArea, "Fill", {0, 0}, {0, 0}, kNeon);
  fillParent(fill.object());
  slider.setFillRect(&ui::rectOf(fill.object()));
  return slider;
}

// Expects a root without children, since Body has to be its first child. The group and the image
// are fetched or added, so a root that already has them is fine.
ui::Button& buildErrorDialog(UiBuilder& b, SceneObject& root) {
  root.getOrAddComponent<ui::CanvasGroup>();
  root.getOrAddComponent<ui::Image>().setColor(kVeil);
  ui::Image& dialog = b.image(root, "Body", {0, 0}, {860, 620}, kDusk);
  dialog.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.8f));
  // Whoever opens the dialog must scale Body up again. Its texts and button are children of Body,
  // so they grow with it.
  dialog.object().transform().setLocalScale({0, 0, 1});
  b.localisedLabel(dialog.object(), "Title", "Net_Error_Title", 64, {0, 190}, {800, 100}).setColor(kNeon);
  b.localisedLabel(dialog.object(), "Message", "Net_Error_Desc", 44, {0, 40}, {780, 160})
      .setColor(engine::Color{0.9f, 0.88f, 1.0f, 1.0f});
  ui::Image& retry = b.image(dialog.object(), "RetryBtn", {0, -190}, {420, 120}, kPink);
  auto& button = retry.object().addComponent<ui::Button>();
  b.localisedLabel(retry.object(), "Text", "Net_Retry", 52, {0, 0}, {400, 110});
  return button;
}

}  // namespace scenes::loading_look
