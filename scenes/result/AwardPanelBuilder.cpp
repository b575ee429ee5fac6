/*
 * Builds the panel where the player picks reward cards, and the template those cards are made
 * from. buildAwardPanel registers the template, lays out the screen and passes the widgets to an
 * AwardPanel component. The grid is left empty here, because cards are created from the template
 * when they are dealt. Rewards are told apart by colour rather than by pictures.
 */
#include "scenes/result/AwardPanelBuilder.h"

#include "core/SetTextStr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AwardItem.h"
#include "frontend/AwardPanel.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

namespace scenes {
namespace {

using namespace look;

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

const Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
const Color kBestReward{1.0f, 0.45f, 0.85f, 1.0f};
// Both the size of a card and the grid's cell size, so the two can't drift apart.
constexpr glm::vec2 kCard{230, 280};

}  // namespace

// The check makes repeated calls harmless, so each panel build can call this without knowing
// whether the world already has the card.
void registerAwardCardTemplate(engine::World& world) {
  if (world.templates().has(AwardPanel::kCardTemplate)) return;
  world.templates().add(AwardPanel::kCardTemplate, [](SceneObject& root) {
    UiBuilder b{root.world(), engine::text::Font::loadDefault()};
    ui::rectOf(root).setSizeDelta(kCard);
    auto& face = root.addComponent<ui::Image>();
    face.setColor(kDusk);
    face.setEnabled(false);  // shown when the card turns
    ui::Image& icon = b.image(root, "Icon", {0, 30}, {130, 130}, kGold);
    // The turned square reads as a diamond, the shape that stands for a reward on the panel as
    // well.
    icon.transform().setLocalEulerAngles({0, 0, 45});
    // Just the icon needs hiding; the name label stays active because it has no text until the
    // card is given one.
    icon.object().setActive(false);
    ui::Text& name = b.label(root, "Name", "", 44, {0, -95}, {210, 60});
    name.setColor(kGold);
    // The back is as large as the card and is created after the icon and the name, so it covers
    // both until it is hidden.
    ui::Image& back = b.image(root, "NoClick", {0, 0}, kCard, kTrack);
    back.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.8f));
    b.label(back.object(), "Mark", "?", 110, {0, 0}, kCard).setColor(faded(kNeon, 0.9f));
    SceneObject& sparks = b.element(root, "dian", {0, 0}, {10, 10});
    auto& dian = sparks.addComponent<engine::ParticleSystem>();
    dian.settings.looping = false;
    dian.settings.playOnAwake = false;
    dian.settings.duration = 0.3f;
    dian.settings.startLifetime = 0.4f;
    // With no steady emission, one play gives a single puff: 12 sparks at time 0, each living 0.4
    // seconds, and no repeat because looping is off.
    dian.settings.emissionRate = 0;
    dian.settings.bursts = {{0.0f, 12}};
    dian.settings.startColor = kGold;

    auto& card = root.addComponent<AwardItem>();
    card.NoClick = &back.object();
    card.awardicon = &icon;
    card.awardname = &name;
    card.dian = &dian;
  });
}

// The card template is registered first so that it exists by the time the panel deals. The
// returned panel is still active, since this builder does not hide it.
AwardPanel& buildAwardPanel(UiBuilder& b, SceneObject& canvas) {
  registerAwardCardTemplate(b.world);
  SceneObject& panel = b.stretched(canvas, "AwardPanel");
  panel.addComponent<ui::Image>().setColor(kVeil);
  ui::Image& body = b.image(panel, "Body", {0, 40}, {1000, 1640}, faded(kNight, 0.96f));
  body.object().addComponent<ui::Outline>().setEffectColor(faded(kNeon, 0.7f));
  // The best reward on show; its name label is cleared when the cards are dealt.
  ui::Image& best = b.image(panel, "AwardIcon", {0, 710}, {110, 110}, kBestReward);
  best.transform().setLocalEulerAngles({0, 0, 45});
  addGlow(best, 8);
  // Made with localisedLabel, although it has no key yet, because AwardPanel works on the
  // SetTextStr component that this kind of label carries. The tip below needs the same.
  ui::Text& bestName = b.localisedLabel(panel, "AwardName", "", 48, {0, 610}, {600, 70});
  bestName.setColor(kGold);
  ui::Text& tip = b.localisedLabel(panel, "StrTip", "OpenInit", 48, {0, 565}, {960, 80});
  tip.setColor(kSoft);
  // Three cards and two gaps give 3 × 230 + 2 × 30 = 750 across and 3 × 280 + 2 × 30 = 900 down.
  // Centred at y 50, the grid spans 500 to -400, between the tip, which ends at 525, and the
  // button, which starts at -500.
  SceneObject& grid = b.element(panel, "AwardParent", {0, 50}, {3 * kCard.x + 2 * 30, 3 * kCard.y + 2 * 30});
  auto& layout = grid.addComponent<ui::GridLayoutGroup>();
  layout.cellSize = kCard;
  layout.spacing = {30, 30};
  // A fixed column count makes the tenth card start a fourth row instead of widening the grid.
  layout.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 3;
  ui::Image& button = b.image(panel, "TipAndBtn", {0, -565}, {520, 130}, kPink);
  addGlow(button, 6);
  ui::Text& count = b.label(button.object(), "BtnStr", "3/3", 60, {0, 0}, {500, 130});
  ui::Text& balance = b.label(panel, "CoinCount", "", 52, {0, -690}, {600, 80});
  balance.setColor(kGold);

  // These two colours take the place of reward pictures: the best reward uses the colour of the
  // diamond on show, coins use gold.
  auto& award = panel.addComponent<AwardPanel>();
  award.icon = kBestReward;
  award.coinIcon = kGold;
  award.awardIcon = &best;
  award.awardName = bestName.object().getComponent<SetTextStr>();
  award.StrTip = tip.object().getComponent<SetTextStr>();
  award.awardParent = &grid;
  award.TipAndBtn = &button.object().addComponent<ui::Button>();
  award.BtnStr = &count;
  award.coinCount = &balance;
  return award;
}

}  // namespace scenes
