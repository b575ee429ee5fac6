/*
 * Puts the loading scene together in code and then hands its moving parts to one Loading
 * component. Widgets are created from back to front: the backdrop, the cover and titles, the bar,
 * and last the error dialog, which has to cover the rest. The song's names are read from
 * MusicCenter once, during the build, so the song must be chosen before the scene is built.
 */
#include "scenes/loadgame/LoadGameSceneBuilder.h"

#include "content/MusicCenter.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/Loading.h"
#include "scenes/UiBuilder.h"
#include "scenes/panels/LoadingLook.h"
#include "scenes/roots/LoadGameScene.h"

namespace scenes {
namespace {

using namespace loading_look;

using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

// The cover in a glowing frame; a dusk square until the cover arrives.
ui::RawImage& buildCover(UiBuilder& b, SceneObject& canvas) {
  // The 660 frame shows as a rim of 20 on each side of the 620 cover.
  ui::Image& frame = b.image(canvas, "CoverFrame", {0, 300}, {660, 660}, faded(kNeon, 0.9f));
  addGlow(frame, 10);
  auto& cover = b.element(frame.object(), "fm", {0, 0}, {620, 620}).addComponent<ui::RawImage>();
  cover.setColor(kDusk);
  return cover;
}

void buildTitle(UiBuilder& b, SceneObject& canvas) {
  // MusicCenter itself must already exist, as its instance is used unchecked. Just the song may be
  // missing, and then both labels stay blank.
  const MusicItemPtr& song = MusicCenter::Instance()->musicItem;
  ui::Text& title = b.label(canvas, "SongName", song ? song->musicName : "", 76, {0, -120}, {1000, 110});
  title.setColor(kNeon);
  addGlow(title);
  b.label(canvas, "SingerName", song ? song->singerName : "", 46, {0, -220}, {1000, 80}).setColor(kSoft);
}

// A dimmed screen whose first child is the dialog body, hidden until the time-out opens it.
SceneObject& buildNetErr(UiBuilder& b, SceneObject& canvas, ui::Button*& retry) {
  // The retry button comes back through the reference argument because the return value is the
  // panel. The panel is hidden as a whole after the build, so one setActive call brings up
  // everything in it.
  SceneObject& panel = b.stretched(canvas, "NetERR");
  retry = &buildErrorDialog(b, panel);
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
  buildBackdrop(b, canvas, 440);
  ui::RawImage& cover = buildCover(b, canvas);
  buildTitle(b, canvas);
  b.localisedLabel(canvas, "Tip", "Load_Tip_2", 42, {0, -480}, {960, 80}).setColor(kSoft);
  ui::Slider& slider = buildBar(b, canvas, -640);
  ui::Text& percent = b.label(canvas, "sliderValue", "0%", 48, {300, -580}, {200, 70}, TextAnchor::MiddleRight);
  b.localisedLabel(canvas, "Loading", "Load_Loading", 40, {-260, -580}, {300, 70}, TextAnchor::MiddleLeft)
      .setColor(kSoft);
  // Filled in by buildNetErr on the next line, before Loading receives it.
  ui::Button* retry = nullptr;
  SceneObject& netErr = buildNetErr(b, canvas, retry);

  // Loading sits on its own active object, so it can run while NetERR is hidden and be the one to
  // show it. Its fields are set after addComponent returns, so it must not read them while it is
  // being added.
  auto& loading = world.createObject("Loading").addComponent<Loading>();
  loading.slider = &slider;
  loading.loadValue = &percent;
  loading.fm = &cover;
  loading.NetERR = &netErr;
  loading.NetRetry = retry;
}

}  // namespace scenes
