/*
 * Builds the in-run HUD page and the drag hint, and wires their parts into the gameplay
 * components. buildHud creates the page, then each helper adds one group and stores pointers to
 * its widgets in GameUI or the hub. Hearts are not made here: the row gets a factory that builds
 * one on demand. The drag hint sits on the canvas beside the page and is opened and closed by a
 * callback placed on the car, so the hub must already hold the car.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Role.h"
#include "gameplay/pages/CarDragTip.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/pages/HPPar.h"
#include "gameplay/pages/hpanimcallback.h"
#include "scenes/game/PageKit.h"
#include "scenes/game/RunPages.h"

#include <cmath>
#include <tuple>

namespace scenes::game {
namespace {

using namespace look;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

// Star positions as fractions of the bar's length, 0 at its left end and 1 at its right.
constexpr float kStarAt[] = {0.32f, 0.65f, 0.96f};
constexpr glm::vec2 kBarSize{720, 30};
constexpr float kHeart = 72;

// A group pinned to a corner or edge of the page (anchor and pivot at `corner`).
SceneObject& pinned(UiBuilder& b, SceneObject& parent, const std::string& name, glm::vec2 corner, glm::vec2 at,
                    glm::vec2 size) {
  // The zero position is only a placeholder; the next line replaces the anchors, pivot and
  // position together.
  SceneObject& o = b.element(parent, name, {0, 0}, size);
  ui::rectOf(o).set(corner, corner, corner, at, size);
  return o;
}

void buildScore(UiBuilder& b, SceneObject& hudPage, GameUI& hud) {
  // With anchor and pivot in the top right corner, x = 100 puts the group's right edge 100 units
  // beyond the page's.
  SceneObject& group = pinned(b, hudPage, "ScoreGame", {1, 1}, {100, -170}, {420, 230});
  hud.scoreGame = &ui::rectOf(group);
  ui::Text& score = b.label(group, "Score", "", 96, {-20, 30}, {380, 120}, TextAnchor::MiddleRight);
  score.setColor(kNeon);
  // A long score grows to the left, away from the screen's edge, instead of wrapping away.
  score.setHorizontalOverflow(engine::text::HorizontalOverflow::Overflow);
  addGlow(score);
  hud.score = &score;
  // A child of the score text, so it moves along with it.
  ui::Text& added = b.label(score.object(), "addScore", "", 56, {0, -90}, {380, 70}, TextAnchor::MiddleRight);
  added.setColor(kPink);
  added.setHorizontalOverflow(engine::text::HorizontalOverflow::Overflow);
  hud.addScore = &added;

  SceneObject& coin = b.element(hudPage, "COIN", {300, 640}, {300, 90});
  ui::Image& coinbg = picture(b, coin, "coinbg", {-90, 0}, {80, 80}, "coin", kPink);
  ui::Text& coinText = b.label(coin, "Text", "+0", 60, {50, 0}, {200, 80}, TextAnchor::MiddleLeft);
  coinText.setColor(engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
  coin.setActive(false);
  hud.coin = &coin;
  hud.coinbg = &coinbg.object();
  hud.coinText = &coinText;
}

void buildProgress(UiBuilder& b, SceneObject& hudPage, GameUI& hud) {
  SceneObject& group = pinned(b, hudPage, "SliderGame", {0.5f, 1}, {0, 16}, {kBarSize.x + 80, 140});
  hud.sliderGame = &ui::rectOf(group);
  ui::Image& track = b.image(group, "Slider", {0, -70}, kBarSize, kTrack);
  auto& slider = track.object().addComponent<ui::Slider>();
  // Display only: the player must not be able to drag the progress.
  slider.setInteractable(false);
  SceneObject& fillArea = b.stretched(track.object(), "Fill Area");
  ui::Image& fill = b.image(fillArea, "Fill", {0, 0}, {0, 0}, kNeon);
  ui::rectOf(fill.object()).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  slider.setFillRect(&ui::rectOf(fill.object()));
  hud.slider = &slider;
  hud.star = uiSprite(b.world, "star_on");
  for (int k = 0; k < 3; ++k) {
    // Turns a fraction into an offset from the bar's centre, since the stars are children of the
    // track: 0.65 gives (0.65 - 0.5) * 720 = 108, and 0.32 gives -129.6.
    const float x = (kStarAt[k] - 0.5f) * kBarSize.x;
    hud.stars[static_cast<size_t>(k)] =
        &picture(b, track.object(), "Star" + std::to_string(k + 1), {x, 0}, {64, 64}, "star_off", kSoft);
  }
}

// A heart rests until its loss trigger; the loss swells it, shrinks it away and ends in
// CloseThis, which hides it.
std::shared_ptr<const engine::AnimatorController> heartAnimation() {
  constexpr float kLoss = 0.35f;
  auto loss = std::make_shared<engine::AnimationClip>();
  loss->name = std::string(HPPar::HPSUB);
  loss->length = kLoss;
  // Scale over time: 1 at the start, 1.35 after 0.1 s, 0 at 0.35 s. The zero tangents flatten the
  // curve at each key, so the swell eases in and out. X and Y share it, which keeps the heart's
  // proportions.
  const engine::AnimationCurve shrink({{0, 1, 0, 0}, {0.1f, 1.35f, 0, 0}, {kLoss, 0, 0, 0}});
  for (engine::AnimatedProperty axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
    loss->curves.push_back({"", axis, shrink, {}});
  }
  // Fires at the very end of the clip, when the scale has reached 0, so hiding the heart causes no
  // visible jump. The receiver is the hpanimcallback that the heart factory adds beside the
  // Animator.
  loss->events.push_back({kLoss, std::string(hpanimcallback::kCloseThis), {}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->defaultState = "Idle";
  controller->states = {{"Idle", nullptr, 1}, {"Sub", loss, 1}};
  controller->parameters = {{std::string(HPPar::HPSUB), engine::ParameterKind::Trigger, 0}};
  // The only transition: none leads back from Sub, so the trigger plays the loss once and the
  // graph does not return the heart to Idle by itself.
  controller->transitions = {{"Idle", "Sub", {{std::string(HPPar::HPSUB), engine::AnimatorCondition::Mode::If, 0}}}};
  return controller;
}

void buildHearts(UiBuilder& b, SceneObject& hudPage, GameUI& hud) {
  // Wide enough for five hearts with their gaps: 5 * 72 + 4 * 8 = 392 of 432 units.
  SceneObject& row = pinned(b, hudPage, "HPPar", {0, 1}, {150, -200}, {6 * kHeart, kHeart});
  auto& layout = row.addComponent<ui::HorizontalLayoutGroup>();
  layout.spacing = 8;
  // Hearts keep their own size; the row only places them.
  layout.childControlWidth = layout.childControlHeight = false;
  layout.childForceExpandWidth = layout.childForceExpandHeight = false;
  layout.childAlignment = ui::ChildAlignment::MiddleLeft;
  auto& hearts = row.addComponent<HPPar>();
  const std::shared_ptr<const engine::render::Sprite> heart = uiSprite(b.world, "heart_full");
  // The factory is kept by the row and can run after this function's caller has returned, so it
  // captures a copy of the builder; a reference to b would dangle. The sprite and the animation
  // controller are made once and shared by the hearts.
  UiBuilder maker = b;
  hearts.hpPrefab = [maker, heart, loss = heartAnimation()](SceneObject& parent) -> engine::Animator& {
    ui::Image& h = maker.image(parent, "hp", {0, 0}, {kHeart, kHeart}, kPink);
    // Without the sprite the heart stays a plain pink square. With it the tint goes to white, so
    // that the picture shows in its own colours.
    if (heart) {
      h.setSprite(heart);
      h.setColor(engine::Color::white());
    }
    h.object().addComponent<hpanimcallback>();
    return h.object().addComponent<engine::Animator>(loss);
  };
  // Covers the whole page, so it starts at alpha 0 and inactive, and takes no raycasts that would
  // block the buttons beneath.
  ui::Image& flash = b.image(hudPage, "guang", {0, 0}, {0, 0}, faded(engine::Color::white(), 0));
  ui::rectOf(flash.object()).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  flash.raycastTarget = false;
  flash.object().setActive(false);
  hearts.guang = &flash;
  hud.hppar = &row;
}

void buildSkill(UiBuilder& b, SceneObject& hudPage, GameUI& hud, GameScriptNodeManager& hub) {
  SceneObject& group = pinned(b, hudPage, "SkillGame", {0, 0.5f}, {-27, -200}, {150, 150});
  hud.skillGame = &ui::rectOf(group);
  ui::Image& light = b.image(group, "skillBgLight", {75, 0}, {150, 150}, faded(kNeon, 0.25f));
  hud.skillBgLight = &light.object();
  // The same picture twice in the same place: a faint one below and a vertically filled one above.
  // The filled part shows bright over the dim icon, so this one must be created first.
  ui::Image& icon = picture(b, group, "skillIcon", {75, 0}, {120, 120}, "skill", kDusk);
  icon.setColor(faded(engine::Color::white(), 0.35f));
  ui::Image& fill = picture(b, group, "skill", {75, 0}, {120, 120}, "skill", kNeon);
  fill.setType(ui::Image::Type::Filled);
  fill.setFillMethod(ui::Image::FillMethod::Vertical);
  hud.skill = &fill;
  hub.skill = &group;
  hub.skillImgEff = &b.image(group, "skillImgEff", {75, 0}, {170, 170}, faded(kNeon, 0.4f)).object();
  hub.skillImgEff->setActive(false);

  SceneObject& tip = b.element(hudPage, "skillTip", {0, 0}, {640, 90});
  // Starts at GameUI's own first tip position, which keeps the layout here in step with the code
  // that uses it.
  ui::rectOf(tip).set({0.5f, 0.5f}, {0.5f, 0.5f}, {.5f, .5f}, GameUI::tipPos1, {640, 90});
  b.image(tip, "Bg", {0, 0}, {640, 90}, kInk);
  b.localisedLabel(tip, "Text", "Game_Skill_Tip", 40, {0, 0}, {620, 80}).setColor(kNeon);
  tip.setActive(false);
  hud.skillTip = &tip;
  group.setActive(false);  // shown when the HUD slides in
}

void buildTip(UiBuilder& b, SceneObject& hudPage, GameUI& hud, GameScriptNodeManager& hub) {
  SceneObject& tip = b.element(hudPage, "perfectTip", {0, 380}, {420, 140});
  ui::Image& img = picture(b, tip, "pTImg", {0, 0}, {420, 140}, "tip_hit", kInk);
  ui::Text& text = b.label(tip, "ptText", "", 64, {0, 0}, {400, 120});
  addGlow(text, 4);
  tip.setActive(false);
  hud.perfectTip = &tip;
  hud.pTImg = &img;
  hud.ptText = &text;
  // Indexed by style: 0 is the hit picture, 1 the miss picture.
  hud.tipstyle = {uiSprite(b.world, "tip_hit"), uiSprite(b.world, "tip_miss")};
  // An empty, zero-sized marker at the same spot as the tip, which gives the hub a place for the
  // effect.
  SceneObject& sparkle = b.element(hudPage, "perfectEff", {0, 380}, {0, 0});
  hub.perfectEff = &sparkle;
}

// Chevrons pointing right that tile sideways, three to an arrow: sliding the texture offset
// runs them along the arrow.
std::shared_ptr<engine::render::Material> dragArrowMaterial() {
  constexpr int kSize = 64;
  engine::render::Image image;
  image.width = kSize;
  image.height = kSize;
  image.pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The bands are 16 pixels wide and shift by 0.7 pixels per row away from the middle. Lit
      // pixels stay within columns 14 to 46 and rows 8 to 56 of 64, so the tile's borders are
      // clear and repeats join without a cut shape.
      const float along = static_cast<float>(x) - 14 - 0.7f * std::abs(static_cast<float>(y) - kSize / 2.0f);
      if (along < 0 || along >= 16 || std::abs(y - kSize / 2) > 24) continue;
      const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
      image.pixels[at] = 53;
      image.pixels[at + 1] = 242;
      image.pixels[at + 2] = 255;
      image.pixels[at + 3] = 255;
    }
  }
  auto texture = std::make_shared<engine::render::Texture>(std::move(image), "tip_arraw");
  // Needed for both the threefold scale and the sliding offset, which read outside the 0 to 1
  // range; clamping would smear the edge column instead of repeating the tile.
  texture->wrap = engine::render::WrapMode::Repeat;
  auto material = std::make_shared<engine::render::Material>(engine::render::ShaderId::Unlit, "mat_tip_arraw");
  material->setMainTexture(std::shared_ptr<const engine::render::Texture>(std::move(texture)));
  // Three repeats over an arrow of 270 by 90 units make each tile 90 by 90, so the square texture
  // is not stretched. Change this with the arrow size.
  material->setTextureScale(std::string(CarDragTip::MAT_TEXTURE_KEY), {3, 1});
  return material;
}

// The drag-off hint over the car, shown while a road machine holds it.
void buildDragTip(UiBuilder& b, SceneObject& canvas, GameScriptNodeManager& hub) {
  SceneObject& hint = b.element(canvas, "CarDragTip", {0, -420}, {900, 260});
  // The hint lies over the touch area that steers the car, so it must let drags through.
  hint.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
  for (auto [name, x, flip] : {std::tuple{"arrowL", -300.0f, true}, std::tuple{"arrowR", 300.0f, false}}) {
    SceneObject& arrow = b.element(hint, name, {x, 40}, {270, 90});
    arrow.addComponent<ui::RawImage>().raycastTarget = false;
    // Mirroring the object lets both arrows use one material: the picture and its sliding
    // direction flip together.
    if (flip) arrow.transform().setLocalScale({-1, 1, 1});
  }
  ui::Text& text = b.localisedLabel(hint, "TextTip", "Game_Drag_Tip", 52, {0, -60}, {900, 90});
  text.setColor(engine::Color::white());
  addGlow(text, 4);
  auto& tip = hint.addComponent<CarDragTip>();
  tip.mat_tip_arraw = dragArrowMaterial();
  if (Role* car = hub.role.get()) {
    // The car keeps this callback, so it captures a Ref and checks it; if the hint is destroyed
    // first, a call does nothing.
    engine::Ref<CarDragTip> shown = tip;
    car->carDragTip = [shown](bool open) {
      if (!shown) return;
      if (open) {
        shown->OpenMatOffMove();
      } else {
        shown->CloseMatOffMove();
      }
    };
  }
}

}  // namespace

// The groups are created in drawing order, so the pause button lies above the other HUD groups and
// the drag hint, a later child of the canvas, above the whole page.
void buildHud(UiBuilder& b, SceneObject& canvas, GameUIManager& views, GameScriptNodeManager& hub) {
  ui::CanvasGroup& group = page(b, canvas, "GameUIPage", false);
  views.goups[GameUIManager::Hud] = &group;
  SceneObject& hudPage = group.object();
  auto& hud = hudPage.addComponent<GameUI>();
  hub.gameUI = &hud;
  buildProgress(b, hudPage, hud);
  buildScore(b, hudPage, hud);
  buildHearts(b, hudPage, hud);
  buildSkill(b, hudPage, hud, hub);
  buildTip(b, hudPage, hud, hub);
  ui::Image& pause = picture(b, hudPage, "Pause", {0, 0}, {130, 130}, "btn_pause", kPink);
  ui::rectOf(pause.object()).set({0, 1}, {0, 1}, {0, 1}, {30, -30}, {130, 130});
  hud.puase = &pause.object().addComponent<ui::Button>();
  // Hidden at first; GameUI holds the button through puase.
  pause.object().setActive(false);
  buildDragTip(b, canvas, hub);
}

}  // namespace scenes::game
