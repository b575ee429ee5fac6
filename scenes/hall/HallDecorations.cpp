/*
 * Dresses the hall's pages with small moving parts and sets up the components that drive them.
 * addMusicPageMotion works on elements that are already laid out and derives their shown and
 * hidden places from where they stand. addMusicPageDecorations builds new elements along the top
 * of the song page and then hands them to one HallDecorCues on the page. The remaining functions
 * add single effects to a tab, a spark or the settings page. Decorations that could lie over a
 * control are mostly kept from taking taps.
 */
#include "scenes/hall/HallDecorations.h"

#include "core/SetCoinNum.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/ChangeTovInfo.h"
#include "frontend/ColorChangeS.h"
#include "frontend/CurveFlying.h"
#include "frontend/GlowControl.h"
#include "frontend/HallChooseAnim.h"
#include "frontend/HallDecorCues.h"
#include "frontend/HallShopBuffPar.h"
#include "frontend/LGCONTROL.h"
#include "frontend/LightFlash.h"
#include "frontend/LogoSiliderAnim.h"
#include "frontend/MoneyPar.h"
#include "frontend/UserParAnim.h"
#include "frontend/WmAnim.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/PageKit.h"

#include <array>
#include <string>

namespace scenes::hall {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
using namespace look;

constexpr float kBarMargin = 40;        // shown: 40 in from each side of the 1080 canvas
constexpr float kSlideDistance = 1080;  // hidden: one screen to the left
const Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

// The strip above the title, 885 to 960.
constexpr float kTopY = 918;
// The canvas is 1080 wide, so its left edge is at -540 and the panel starts 20 in from it.
constexpr glm::vec2 kCounterAt{-520, kTopY};  // its left edge on the canvas's
constexpr glm::vec2 kCounterSize{260, 60};
constexpr glm::vec2 kDiscAt{-440, 830};
constexpr float kDisc = 118;

// Coins: an icon and the balance on a panel pinned by its left edge, sliding in from the left.
MoneyPar& buildCoinCounter(UiBuilder& b, SceneObject& page) {
  ui::Image& panel = b.image(page, "MoneyPar", kCounterAt, kCounterSize, faded(kInk, 0.9f));
  // Replaces the centred placing from the line above: with the pivot on the left edge, a change of
  // width moves the right edge alone.
  ui::rectOf(panel.object()).set({.5f, .5f}, {.5f, .5f}, {0, .5f}, kCounterAt, kCounterSize);
  look::addGlow(panel, 3);
  ui::Image& coin = game::picture(b, panel.object(), "COIN", {0, 0}, {52, 52}, "coin", kGold);
  // Anchored to the panel's left edge, so the coin stays 40 in from it however wide the panel
  // becomes.
  ui::rectOf(coin.object()).set({0, .5f}, {0, .5f}, {.5f, .5f}, {40, 0}, {52, 52});
  addBreathingLight(b.image(coin.object(), "Shine", {14, 14}, {12, 12}, Color::white()).object());
  ui::Text& balance = b.label(panel.object(), "CoinNum", "0", 40, {0, 0}, {0, 56}, TextAnchor::MiddleLeft);
  // Stretches with the panel, less 90 in width and shifted right by 40. At a panel width of 260
  // the text runs from 85 to 255, clear of the coin, which ends at 66.
  ui::rectOf(balance.object()).set({0, 0}, {1, 1}, {.5f, .5f}, {40, 0}, {-90, 0});
  balance.setColor(kGold);
  balance.object().addComponent<SetCoinNum>();
  auto& counter = panel.object().addComponent<MoneyPar>();
  counter.COIN = &ui::rectOf(coin.object());
  counter.Yx = kCounterAt.x;
  // The same 140 is taken from the position and added to the width, so both pairs have the same
  // sum: -520 + 260 and -660 + 400 are both -260, the panel's right edge.
  counter.Qx = kCounterAt.x - 140;
  counter.Yy = kCounterSize.x;
  counter.Qy = kCounterSize.x + 140;
  return counter;
}

// Lives, score and coin bonuses as plain numbers, top right.
void buildBonusReadout(UiBuilder& b, SceneObject& page) {
  ui::Image& panel = b.image(page, "HallShopBuffPar", {330, kTopY}, {400, 60}, faded(kInk, 0.9f));
  auto& readout = panel.object().addComponent<HallShopBuffPar>();
  struct Entry {
    const char* name;
    const char* glyph;
    Color color;
    engine::Ref<ui::Text>* shown;
  };
  // Each row ties a glyph and a colour to the readout field that receives its text, so one loop
  // can build all three. The pointers lead into the component added above.
  const std::array<Entry, 3> entries{{{"hp", "♥", kPink, &readout.hp},
                                      {"scoreBuff", "♪", kNeon, &readout.scoreBuff},
                                      {"coinBuff", "●", kGold, &readout.coinBuff}}};
  for (size_t i = 0; i < entries.size(); ++i) {
    // The columns are centred at -130, 0 and 130; in each, the icon sits left of the centre and
    // the number follows it.
    const float x = -130.0f + 130.0f * static_cast<float>(i);
    b.label(panel.object(), std::string(entries[i].name) + "Icon", entries[i].glyph, 36, {x - 36, 0}, {40, 56})
        .setColor(entries[i].color);
    ui::Text& value = b.label(panel.object(), entries[i].name, "", 34, {x + 16, 0}, {80, 56}, TextAnchor::MiddleLeft);
    value.setColor(kSoft);
    *entries[i].shown = &value;
  }
}

// A disc with five rings of arcs that the page's openings spin, and a glow behind it all.
WmAnim& buildRingDisc(UiBuilder& b, SceneObject& page) {
  SceneObject& holder = b.element(page, "WmAnim", kDiscAt, {kDisc, kDisc});
  // Built before the rings so that it lies under them; at 177 across it shows beyond the disc's
  // 118.
  ui::Image& halo = game::picture(b, holder, "Glow", {0, 0}, {kDisc * 1.5f, kDisc * 1.5f}, "glow_ring", kPink);
  halo.setColor(faded(kPink, 0.9f));
  halo.raycastTarget = false;
  halo.object().addComponent<GlowControl>();
  SceneObject& rings = b.element(holder, "Rings", {0, 0}, {kDisc, kDisc});
  auto& disc = holder.addComponent<WmAnim>();
  // Runs from the outermost ring to the innermost, so each smaller ring is built later and lies
  // over the larger ones.
  const std::array<engine::Ref<SceneObject>*, 5> slots{&disc.five, &disc.four, &disc.three, &disc.two, &disc.one};
  for (size_t i = 0; i < slots.size(); ++i) {
    // Each ring is 16 percent of the disc smaller than the last: about 118, 99, 80, 61 and 42.
    const float size = kDisc * (1.0f - 0.16f * static_cast<float>(i));
    ui::Image& arc = game::picture(b, rings, "Ring" + std::to_string(5 - i), {0, 0}, {size, size}, "glow_ring",
                                   i % 2 ? kNeon : kPink);
    arc.setColor(i % 2 ? kNeon : kPink);
    arc.setType(ui::Image::Type::Filled);
    arc.setFillMethod(ui::Image::FillMethod::Radial360);
    // A fifth of the circle stays open, a gap of 72 degrees; a closed, even ring would not show
    // that it turns.
    arc.setFillAmount(0.8f);
    arc.raycastTarget = false;
    *slots[i] = &arc.object();
    disc.imgs.emplace_back(&arc);
    // The first pass makes the outermost ring, the one also stored in `five`.
    if (i == 0) disc.fiveImg = &arc;
  }
  b.label(holder, "Note", "♪", 48, {0, 0}, {kDisc, kDisc}).setColor(Color::white());
  disc.isGame = true;
  return disc;
}

// A note that arcs from the disc over the title.
CurveFlying& buildFlyingNote(UiBuilder& b, SceneObject& page) {
  ui::Text& note = b.label(page, "CurveFlying", "♪", 56, kDiscAt, {70, 70});
  note.setColor(kNeon);
  // The note passes over other elements and must not catch taps meant for them.
  note.raycastTarget = false;
  auto& flying = note.object().addComponent<CurveFlying>();
  // Rises from 0 to 1 at half time and falls back to 0. With slopes of 4 and -4 at the ends and
  // level in the middle, this is the parabola 4t(1 - t), for example 0.75 at a quarter of the
  // time.
  flying.Curve =
      engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}});
  flying.MaxHeight = 40;  // screen pixels
  return flying;
}

// The title's colour sweeps between the neon and the pink; its underline flickers.
void addTitleEffects(UiBuilder& b, SceneObject& page, ui::Text& title) {
  auto& sweep = title.object().addComponent<ColorChangeS>();
  // The single alpha key holds the title opaque through the whole sweep.
  sweep.Color = engine::Gradient({{kNeon, 0.0f}, {Color::white(), 0.5f}, {kPink, 1.0f}}, {{1.0f, 0.0f}});
  ui::Image& underline = b.image(page, "Logo", {0, 782}, {260, 6}, kNeon);
  underline.raycastTarget = false;
  underline.object().addComponent<LogoSiliderAnim>();
}

}  // namespace

// Call this once the bar and the list stand at their final places, since both are read here as the
// resting state.
void addMusicPageMotion(const MusicPageMotion& page) {
  // The bar stretches across the page so its edges are its place: left edge 40, right edge -40.
  ui::RectTransform& bar = ui::rectOf(page.tabBar);
  const glm::vec2 at = bar.anchoredPosition();
  // Insets of 40 on both sides make the width 1080 - 80 = 1000, the same as before, and the old
  // height and y are kept.
  bar.set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, at.y}, {-2 * kBarMargin, bar.sizeDelta().y});
  auto& slide = page.tabBar.addComponent<HallChooseAnim>();
  slide.Yx = kBarMargin;
  slide.Yy = kBarMargin;
  // One inset loses the slide distance and the other gains it: 40 and 40 become -1040 and 1120.
  // Both pairs add up to 80, so the bar stays 1000 wide while it is moved.
  slide.Qx = kBarMargin - kSlideDistance;
  slide.Qy = kBarMargin + kSlideDistance;

  auto& list = page.list.addComponent<UserParAnim>();
  list.xX = ui::rectOf(page.list).anchoredPosition().x;
  list.xXoffset = list.xX + 100;

  SceneObject& runner = ui::createElement(page.searchBtn.world(), "LG", page.searchBtn);
  ui::rectOf(runner).setSizeDelta({14, 14});
  // Starts fully transparent, so the dot can't be seen until its alpha is raised.
  runner.addComponent<ui::Image>().setColor(engine::Color{1, 1, 1, 0});
  runner.addComponent<LGCONTROL>();
}

void addMusicPageDecorations(UiBuilder& b, SceneObject& page, ui::Text& title) {
  MoneyPar& coins = buildCoinCounter(b, page);
  buildBonusReadout(b, page);
  WmAnim& rings = buildRingDisc(b, page);
  CurveFlying& note = buildFlyingNote(b, page);
  // Mirrors the disc's place at -440 at the same height, so the note starts and lands level on
  // either side of the title.
  SceneObject& landing = b.element(page, "NoteLanding", {440, 830}, {10, 10});
  addTitleEffects(b, page, title);

  // Added last, as it needs the finished counter, disc, note and landing point.
  auto& cues = page.addComponent<HallDecorCues>();
  cues.coins = &coins;
  cues.rings = &rings;
  cues.note = &note;
  cues.noteTarget = &landing;
}

void addBreathingLight(SceneObject& spark) {
  // The group lets taps through to whatever the spark lies on.
  spark.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
  spark.addComponent<LightFlash>();
}

void addTabGlow(UiBuilder& b, SceneObject& tab, glm::vec2 centre) {
  ui::Image& halo = game::picture(b, tab, "Glow", centre, {150, 150}, "glow_ring", kNeon);
  halo.setColor(faded(kNeon, 0.8f));
  halo.raycastTarget = false;
  halo.object().addComponent<GlowControl>();
}

void addPublisherLines(UiBuilder& b, SceneObject& page, glm::vec2 centre) {
  SceneObject& block = b.element(page, "ChangeTovInfo", centre, {640, 80});
  auto& info = block.addComponent<ChangeTovInfo>();
  ui::Image& logo = game::picture(b, block, "Logo", {-270, 0}, {64, 64}, "moon", kSoft);
  logo.raycastTarget = false;
  info.LogoImage = &logo;
  // Takes the sprite the logo was just built with, so this variant's picture is the one shown at
  // the start.
  info.PLNQ_logo = logo.sprite();
  info.TRBA_logo = game::uiSprite(b.world, "glow_ring");
  // Scene data of each publisher variant: its registration line and its rights line.
  struct Variant {
    const char* key;
    const char* registration;
    const char* rights;
    engine::Ref<SceneObject>* djh;
    engine::Ref<SceneObject>* zzr;
  };
  // Each row points at the two fields of `info` that receive its lines; a new variant needs a pair
  // of fields there as well as a row here.
  const std::array<Variant, 3> variants{{
      {"PLNQ", "Reg. LB-PLNQ-2026-0117", "Rights: Lanebeat Studio, PLNQ edition", &info.PLNQ_DJH, &info.PLNQ_ZZR},
      {"TRBA", "Reg. LB-TRBA-2026-0342", "Rights: Lanebeat Studio, TRBA edition", &info.TRBA_DJH, &info.TRBA_ZZR},
      {"GMHKE", "Reg. LB-GMHKE-2026-0588", "Rights: Lanebeat Studio, GMHKE edition", &info.GMHKE_DJH, &info.GMHKE_ZZR},
  }};
  for (const Variant& v : variants) {
    // The three variants' lines are built at the same two places, 18 above and 18 below the
    // centre, so they overlap unless just one pair is active.
    ui::Text& registration = b.label(block, std::string(v.key) + "_DJH", v.registration, 28, {40, 18}, {540, 36});
    ui::Text& rights = b.label(block, std::string(v.key) + "_ZZR", v.rights, 28, {40, -18}, {540, 36});
    registration.setColor(faded(kSoft, 0.7f));
    rights.setColor(faded(kSoft, 0.7f));
    *v.djh = &registration.object();
    *v.zzr = &rights.object();
  }
  // Has to follow the loop and the logo setup, because the component's references are empty before
  // them.
  info.ChangeTRBA();
}

}  // namespace scenes::hall
