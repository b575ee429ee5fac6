#include "scenes/panels/LoadingPanels.h"

#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Slider.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiText.h"

namespace scenes {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

const Color kNight{0.05f, 0.03f, 0.12f, 1.0f};
const Color kDusk{0.16f, 0.06f, 0.30f, 1.0f};
const Color kNeon{0.10f, 0.90f, 1.00f, 1.0f};
const Color kPink{1.00f, 0.25f, 0.60f, 1.0f};
const Color kTrack{0.22f, 0.16f, 0.38f, 1.0f};

void fillParent(SceneObject& object) { ui::rectOf(object).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}); }

// Road lanes running into a horizon glow: the look of the game before it has loaded anything.
void buildBackdrop(UiBuilder& b, SceneObject& root) {
  SceneObject& backdrop = b.stretched("Bg", root);
  backdrop.addComponent<ui::Image>().setColor(kNight);
  b.image("Horizon", backdrop, {0, 260}, {1080, 700}, kDusk);
  b.image("Glow", backdrop, {0, 120}, {1080, 24}, Color{kPink.r, kPink.g, kPink.b, 0.8f});
  for (int lane = -2; lane <= 2; ++lane) {
    ui::Image& stripe = b.image("Lane", backdrop, {static_cast<float>(lane) * 190.0f, -420}, {10, 1100},
                                Color{kNeon.r, kNeon.g, kNeon.b, lane == 0 ? 0.55f : 0.3f});
    stripe.object().transform().setLocalEulerAngles({0, 0, static_cast<float>(lane) * -14.0f});
  }
}

ui::Slider& buildBar(UiBuilder& b, SceneObject& root) {
  ui::Image& track = b.image("Slider", root, {0, -640}, {820, 34}, kTrack);
  auto& slider = track.object().addComponent<ui::Slider>();
  slider.setInteractable(false);
  SceneObject& fillArea = b.element("Fill Area", track.object(), {0, 0}, {0, 0});
  fillParent(fillArea);
  ui::Image& fill = b.image("Fill", fillArea, {0, 0}, {0, 0}, kNeon);
  fillParent(fill.object());
  slider.setFillRect(&ui::rectOf(fill.object()));
  return slider;
}

}  // namespace

void buildLoadHallPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  root.addComponent<ui::CanvasGroup>();
  buildBackdrop(b, root);

  ui::Text& title = b.label(root, "LANEBEAT", 150, {0, 520}, {1000, 200}, engine::text::TextAnchor::MiddleCenter, "Title");
  title.setColor(kNeon);
  auto& glow = title.object().addComponent<ui::Shadow>();
  glow.setEffectColor(Color{kPink.r, kPink.g, kPink.b, 0.9f});
  glow.setEffectDistance({6, -6});

  b.label(root, uiText("Load_Tip_1"), 44, {0, -480}, {960, 80}, engine::text::TextAnchor::MiddleCenter, "Tip")
      .setColor(Color{0.85f, 0.8f, 1.0f, 0.9f});
  buildBar(b, root);
  b.label(root, "0%", 48, {300, -580}, {200, 70}, engine::text::TextAnchor::MiddleRight, "sliderValue");
  b.label(root, uiText("Load_Loading"), 40, {-260, -580}, {300, 70}, engine::text::TextAnchor::MiddleLeft, "Loading")
      .setColor(Color{0.85f, 0.8f, 1.0f, 0.9f});

  root.addComponent<Vantor::LoadHallPanel>();
}

void buildNetErrPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  root.addComponent<ui::CanvasGroup>();
  root.addComponent<ui::Image>().setColor(Color{0.0f, 0.0f, 0.0f, 0.65f});

  ui::Image& dialog = b.image("Body", root, {0, 0}, {860, 620}, kDusk);
  dialog.object().addComponent<ui::Outline>().setEffectColor(Color{kNeon.r, kNeon.g, kNeon.b, 0.8f});
  dialog.object().transform().setLocalScale({0, 0, 1});
  b.label(dialog.object(), uiText("Net_Error_Title"), 64, {0, 190}, {800, 100}).setColor(kNeon);
  b.label(dialog.object(), uiText("Net_Error_Desc"), 44, {0, 40}, {780, 160})
      .setColor(Color{0.9f, 0.88f, 1.0f, 1.0f});
  ui::Image& retry = b.image("RetryBtn", dialog.object(), {0, -190}, {420, 120}, kPink);
  retry.object().addComponent<ui::Button>();
  b.label(retry.object(), uiText("Net_Retry"), 52, {0, 0}, {400, 110});

  root.addComponent<Vantor::NetErrPanel>();
}

void registerPanelTemplates(engine::World& world) {
  world.templates().add("UIPanel/LoadHallPanel", [&world](SceneObject& root) {
    root.setActive(false);
    fillParent(root);
    buildLoadHallPanel(world, root);
  });
  world.templates().add("UIPanel/NetErrPanel", [&world](SceneObject& root) {
    root.setActive(false);
    fillParent(root);
    buildNetErrPanel(world, root);
  });
}

}  // namespace scenes
