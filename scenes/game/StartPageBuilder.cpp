/*
 * Builds the page shown before a run, with its swipe hint, extra-hearts offer and side buttons,
 * and the top bar as a separate page on the same canvas. The StartInit component is created first
 * and passed to the helpers, each of which fills in the fields for the parts it makes. Parts that
 * slide in are anchored to a screen edge and start at an offset taken from the behaviour's own
 * constants. The hub is used both ways: it receives the hint and supplies the heart display.
 */
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/pages/StartInit.h"
#include "gameplay/pages/TopPar.h"
#include "gameplay/pages/tips.h"
#include "scenes/game/PageKit.h"
#include "scenes/game/RunPages.h"

#include <fmt/format.h>

namespace scenes::game {
namespace {

using namespace look;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

void buildTopBar(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  ui::CanvasGroup& group = page(b, canvas, "TopPar", true);
  // This page has no veil, so it is entered in the switcher's table by hand instead of through
  // veiledPage.
  views.goups[GameUIManager::Top] = &group;
  SceneObject& bar = group.object();
  auto& top = bar.addComponent<TopPar>();

  ui::Image& back = picture(b, bar, "Back", {0, 0}, {120, 120}, "btn_back", kPink);
  // Anchored to the top left corner: backwai is the starting offset across, and the button hangs
  // 40 below the top edge.
  ui::rectOf(back.object()).set({0, 1}, {0, 1}, {0, 1}, {TopPar::backwai, -40}, {120, 120});
  top.back = &back.object().addComponent<ui::Button>();
  top.backRect = &ui::rectOf(back.object());

  // The name's window slides down from above the screen's edge.
  ui::Image& window = b.image(bar, "MusicNameWindow", {0, 0}, {640, 110}, kInk);
  ui::rectOf(window.object()).set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, TopPar::namewai}, {640, 110});
  // The mask cuts the name off at the window's edges, so text that is wider or moving does not
  // spill over the bar.
  window.object().addComponent<ui::Mask>();
  top.viewRectMusic = &ui::rectOf(window.object());
  ui::Text& name = b.label(window.object(), "MusicName", "", 60, {0, 0}, {640, 100});
  name.setColor(kNeon);
  top.musicName = &name;
  top.rectMusicName = &ui::rectOf(name.object());

  // The best score scales in and out with its label beside it (TopPar starts it at scale 0).
  ui::Text& best = b.label(bar, "HighScore", "", 52, {0, 0}, {200, 70}, TextAnchor::MiddleLeft);
  // The score box spans 10 to 210 across from the middle. Its label, 220 wide and centred 220 to
  // the left of it, spans -220 to 0, so the pair sits nearly centred with a gap of 10.
  ui::rectOf(best.object()).set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {110, -170}, {200, 70});
  best.setColor(engine::Color{1.0f, 0.85f, 0.3f, 1.0f});
  b.localisedLabel(best.object(), "BestLabel", "Result_Best", 44, {-220, 0}, {220, 70}, TextAnchor::MiddleRight)
      .setColor(kSoft);
  top.highScore = &best;
}

void buildHint(UiBuilder& b, SceneObject& startPage, StartInit& start, GameScriptNodeManager& hub) {
  SceneObject& hintParent = b.element(startPage, "TipsParent", {0, 0}, {900, 600});
  start.tipsParent = &ui::rectOf(hintParent);
  SceneObject& hintGroup = b.element(hintParent, "tipss", {0, -420}, {900, 600});
  // Hides the track, arrows, hand and both texts at once, since all of them are children of this
  // group.
  hintGroup.transform().setLocalScale(glm::vec3(0));
  start.tipss = &ui::rectOf(hintGroup);
  b.image(hintGroup, "Track", {0, -40}, {620, 14}, faded(kNeon, 0.5f));
  picture(b, hintGroup, "ArrowL", {-360, -40}, {90, 90}, "arrow_left", kNeon);
  picture(b, hintGroup, "ArrowR", {360, -40}, {90, 90}, "arrow_right", kNeon);
  // The fingertip rides on the track.
  ui::Image& hand = picture(b, hintGroup, "Hand", {10, -105}, {150, 150}, "hand", kPink);
  auto& hint = hand.object().addComponent<tips>();
  hint.swinger = &ui::rectOf(hand.object());
  ui::Text& start_ = b.localisedLabel(hintGroup, "StartTip", "Game_Start_Tip", 56, {0, 120}, {900, 90});
  start_.setColor(engine::Color::white());
  addGlow(start_, 4);
  ui::Text& again = b.localisedLabel(hintGroup, "tipText", "TryAgin", 56, {0, 220}, {900, 90});
  again.setColor(kPink);
  // Sits above the start tip, inactive; the boxes do not overlap, as one ends at 165 and the other
  // begins at 175.
  again.object().setActive(false);
  hint.tipText = &again;
  start.ttt = &hint;
  // The start page and the hub point at the same hint, so a change made through one is seen
  // through the other.
  hub.touch_tips = &hint;
}

void buildExtraHearts(UiBuilder& b, SceneObject& startPage, StartInit& start, GameScriptNodeManager& hub) {
  SceneObject& side = b.element(startPage, "adhpp", {0, 0}, {200, 220});
  // Anchored to the middle of the right edge, with hpwai as the starting offset.
  ui::rectOf(side).set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {StartInit::hpwai, 120}, {200, 220});
  start.adhpp = &ui::rectOf(side);
  ui::Image& face = b.image(side, "addHP", {0, 0}, {190, 210}, kDusk);
  addGlow(face, 8);
  start.addHP = &face.object().addComponent<ui::Button>();
  picture(b, face.object(), "Heart", {0, 30}, {110, 110}, "heart_full", kPink);
  // The text is made from the constant itself, so the amount shown follows any change to it.
  b.label(face.object(), "Amount", fmt::format("+{}", StartInit::kExtraHearts), 56, {0, -60}, {180, 70})
      .setColor(engine::Color::white());

  // A child of the page, not of the side group, so it does not move along with that group.
  ui::Image& flyUp = picture(b, startPage, "hpAddAnim", {0, -200}, {110, 110}, "heart_full", kPink);
  flyUp.object().setActive(false);
  start.hpAddAnim = &ui::rectOf(flyUp.object());
  // The hub's gameUI has to be set before this runs. If it is null, hppar keeps its initial value
  // and nothing here tries again.
  if (hub.gameUI) start.hppar = hub.gameUI->hppar;
}

// A square side button: a glowing face with a picture over a short label.
ui::Button& sideButton(UiBuilder& b, SceneObject& parent, const std::string& name, glm::vec2 centre,
                       std::string_view sprite, std::string_view key) {
  ui::Image& face = b.image(parent, name, centre, {190, 190}, kDusk);
  addGlow(face, 8);
  picture(b, face.object(), "Icon", {0, 25}, {100, 100}, sprite, kNeon);
  // The label covers -87 to -37 and the icon -25 to 75, so they stay apart within the face's 95
  // each way.
  ui::Text& label = b.localisedLabel(face.object(), "Text", key, 34, {0, -62}, {180, 50});
  label.setColor(engine::Color::white());
  label.setBestFit(true, 18, 34);  // long names shrink rather than wrap out of the box
  return face.object().addComponent<ui::Button>();
}

// The left side group: the steering page's button over the role page's.
void buildSteeringSide(UiBuilder& b, SceneObject& startPage, StartInit& start) {
  SceneObject& side = b.element(startPage, "lrvi", {0, 0}, {200, 420});
  // Two buttons 190 high at 105 and -105 fill the 420 high group with 20 between them and 10 to
  // spare at each end.
  ui::rectOf(side).set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {StartInit::lrviwai, 220}, {200, 420});
  start.lrvi = &ui::rectOf(side);
  start.lrSpeed = &sideButton(b, side, "lrSpeed", {0, 105}, "arrow_right", "Set_Sensitivity");
  start.rolePage = &sideButton(b, side, "RoleBtn", {0, -105}, "star_on", "Game_Role_Bonus");
}

}  // namespace

void buildStartPages(UiBuilder& b, SceneObject& canvas, GameUIManager& views, GameScriptNodeManager& hub) {
  // Starts closed, while the top bar built below starts open.
  ui::CanvasGroup& group = page(b, canvas, "StartInit", false);
  views.goups[GameUIManager::Start] = &group;
  auto& start = group.object().addComponent<StartInit>();
  buildHint(b, group.object(), start, hub);
  buildExtraHearts(b, group.object(), start, hub);
  buildSteeringSide(b, group.object(), start);
  buildTopBar(b, canvas, views);
}

}  // namespace scenes::game
