#include "scenes/loadgame/LoadGameSceneBuilder.h"

#include "content/MusicCenter.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "gameplay/Loading.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiText.h"
#include "scenes/roots/LoadGameScene.h"

namespace scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

const Color kNight{0.05f, 0.03f, 0.12f, 1.0f};
const Color kDusk{0.16f, 0.06f, 0.30f, 1.0f};
const Color kNeon{0.10f, 0.90f, 1.00f, 1.0f};
const Color kPink{1.00f, 0.25f, 0.60f, 1.0f};
const Color kTrack{0.22f, 0.16f, 0.38f, 1.0f};
const Color kSoft{0.85f, 0.80f, 1.00f, 0.9f};

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

void fillParent(SceneObject& object) { ui::rectOf(object).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}); }

// Lanes running to a glowing horizon behind everything.
void buildBackdrop(UiBuilder& b, SceneObject& canvas) {
  SceneObject& backdrop = b.stretched("Bg", canvas);
  backdrop.addComponent<ui::Image>().setColor(kNight);
  b.image("Horizon", backdrop, {0, 700}, {1080, 520}, kDusk);
  b.image("Glow", backdrop, {0, 440}, {1080, 18}, faded(kPink, 0.8f));
  for (int lane = -2; lane <= 2; ++lane) {
    ui::Image& stripe = b.image("Lane", backdrop, {static_cast<float>(lane) * 200.0f, -520}, {10, 1000},
                                faded(kNeon, lane == 0 ? 0.45f : 0.25f));
    stripe.object().transform().setLocalEulerAngles({0, 0, static_cast<float>(lane) * -14.0f});
  }
}

// The cover in a glowing frame; a dusk square until the cover arrives.
ui::RawImage& buildCover(UiBuilder& b, SceneObject& canvas) {
  ui::Image& frame = b.image("CoverFrame", canvas, {0, 300}, {660, 660}, faded(kNeon, 0.9f));
  auto& glow = frame.object().addComponent<ui::Shadow>();
  glow.setEffectColor(faded(kPink, 0.8f));
  glow.setEffectDistance({10, -10});
  auto& cover = b.element("fm", frame.object(), {0, 0}, {620, 620}).addComponent<ui::RawImage>();
  cover.setColor(kDusk);
  return cover;
}

void buildTitle(UiBuilder& b, SceneObject& canvas) {
  const MusicItemPtr& song = MusicCenter::Instance()->musicItem;
  ui::Text& title = b.label(canvas, song ? song->musicName : "", 76, {0, -120}, {1000, 110}, TextAnchor::MiddleCenter,
                            "SongName");
  title.setColor(kNeon);
  title.object().addComponent<ui::Shadow>().setEffectColor(faded(kPink, 0.9f));
  b.label(canvas, song ? song->singerName : "", 46, {0, -220}, {1000, 80}, TextAnchor::MiddleCenter, "SingerName")
      .setColor(kSoft);
}

ui::Slider& buildBar(UiBuilder& b, SceneObject& canvas) {
  ui::Image& track = b.image("Slider", canvas, {0, -640}, {820, 34}, kTrack);
  auto& slider = track.object().addComponent<ui::Slider>();
  slider.setInteractable(false);
  SceneObject& fillArea = b.element("Fill Area", track.object(), {0, 0}, {0, 0});
  fillParent(fillArea);
  ui::Image& fill = b.image("Fill", fillArea, {0, 0}, {0, 0}, kNeon);
  fillParent(fill.object());
  slider.setFillRect(&ui::rectOf(fill.object()));
  return slider;
}

// A dimmed screen whose first child is the dialog body (scaled to nothing until it pops in).
SceneObject& buildNetErr(UiBuilder& b, SceneObject& canvas, ui::Button*& retry) {
  SceneObject& panel = b.stretched("NetERR", canvas);
  panel.addComponent<ui::CanvasGroup>();
  panel.addComponent<ui::Image>().setColor(Color{0, 0, 0, 0.65f});
  ui::Image& body = b.image("Body", panel, {0, 0}, {860, 620}, kDusk);
  body.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.8f));
  body.object().transform().setLocalScale({0, 0, 1});
  b.label(body.object(), uiText("Net_Error_Title"), 64, {0, 190}, {800, 100}).setColor(kNeon);
  b.label(body.object(), uiText("Net_Error_Desc"), 44, {0, 40}, {780, 160}).setColor(Color{0.9f, 0.88f, 1, 1});
  ui::Image& button = b.image("RetryBtn", body.object(), {0, -190}, {420, 120}, kPink);
  retry = &button.object().addComponent<ui::Button>();
  b.label(button.object(), uiText("Net_Retry"), 52, {0, 0}, {400, 110});
  panel.setActive(false);
  return panel;
}

}  // namespace

void buildLoadGame(engine::World& world) {
  SceneObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>().settings.clearColor = kNight;
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  world.createObject("LoadGameScene").addComponent<Vantor::LoadGameScene>();

  UiBuilder b{world, engine::text::Font::loadDefault()};
  buildBackdrop(b, canvas);
  ui::RawImage& cover = buildCover(b, canvas);
  buildTitle(b, canvas);
  b.label(canvas, uiText("Load_Tip_2"), 42, {0, -480}, {960, 80}).setColor(kSoft);
  ui::Slider& slider = buildBar(b, canvas);
  ui::Text& percent = b.label(canvas, "0%", 48, {300, -580}, {200, 70}, TextAnchor::MiddleRight, "sliderValue");
  b.label(canvas, uiText("Load_Loading"), 40, {-260, -580}, {300, 70}, TextAnchor::MiddleLeft, "Loading")
      .setColor(kSoft);
  ui::Button* retry = nullptr;
  SceneObject& netErr = buildNetErr(b, canvas, retry);

  auto& loading = world.createObject("Loading").addComponent<Loading>();
  loading.slider = &slider;
  loading.loadValue = &percent;
  loading.fm = &cover;
  loading.NetERR = &netErr;
  loading.NetRetry = retry;
}

}  // namespace scenes
