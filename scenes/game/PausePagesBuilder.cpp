/*
 * Builds the revive offer and the pause menu as two veiled pages. Each builder creates the page,
 * adds its behaviour component to the page's root, then creates the parts and stores their
 * addresses in that component's fields. Parts that are to appear with an effect start at scale
 * zero, and nothing here scales them up again. The pages share no parts.
 */
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/PuaseUI.h"
#include "gameplay/pages/Remake.h"
#include "scenes/game/PageKit.h"
#include "scenes/game/RunPages.h"

namespace scenes::game {
namespace {

using namespace look;
using engine::SceneObject;
namespace ui = engine::ui;

void buildRevive(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  SceneObject& root = veiledPage(b, canvas, views, GameUIManager::Revive, "Remake");
  auto& revive = root.addComponent<Remake>();

  SceneObject& tip = b.element(root, "tipss", {0, 0}, {900, 200});
  // Replaces the centred placement from the line above: anchors and pivot sit at the top middle,
  // so tipwai is an offset from the page's top edge.
  ui::rectOf(tip).set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, Remake::tipwai}, {900, 200});
  revive.tipss = &ui::rectOf(tip);
  ui::Text& title = b.localisedLabel(tip, "Title", "Game_Revive", 88, {0, -60}, {900, 120});
  title.setColor(kNeon);
  addGlow(title);

  SceneObject& ring = b.element(root, "circles", {0, 260}, {460, 460});
  // Scaling the holder hides the ring and the heart inside it together, so one transform brings
  // both back.
  ring.transform().setLocalScale(glm::vec3(0));
  ui::Image& circle = picture(b, ring, "circle", {0, 0}, {460, 460}, "glow_ring", kNeon);
  circle.setType(ui::Image::Type::Filled);
  // A radial fill lets the ring be drawn as a partial arc; the amount is not set here.
  circle.setFillMethod(ui::Image::FillMethod::Radial360);
  picture(b, ring, "Heart", {0, 0}, {220, 220}, "heart_full", kPink);
  revive.circles = &ring;
  revive.circle = &circle;

  SceneObject& reviveTip = b.element(root, "ReviveTip", {0, -60}, {900, 80});
  b.localisedLabel(reviveTip, "Text", "Game_Revive_Tip", 44, {0, 0}, {900, 80}).setColor(kSoft);
  reviveTip.transform().setLocalScale(glm::vec3(0));
  revive.ReviveTip = &reviveTip;

  SceneObject& offer = b.element(root, "adss", {0, -240}, {560, 160});
  offer.transform().setLocalScale(glm::vec3(0));
  revive.adss = &offer;
  revive.adunlock = &labelledButton(b, offer, "ReviveBtn", {0, 0}, {560, 160}, "Game_Revive", kPink);
  ui::Image& badge = picture(b, offer, "Protect", {250, 70}, {80, 80}, "heart_full", kNeon);
  // The badge has its own zero scale inside the offer's, so it stays hidden when only the offer
  // grows.
  badge.object().transform().setLocalScale(glm::vec3(0));
  revive.Protect = &badge.object();

  SceneObject& giveUp = b.element(root, "backs", {0, -460}, {440, 120});
  giveUp.transform().setLocalScale(glm::vec3(0));
  revive.backs = &giveUp;
  revive.back = &labelledButton(b, giveUp, "GiveUpBtn", {0, 0}, {440, 120}, "Game_Revive_Skip", kDusk);
}

void buildPause(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  SceneObject& root = veiledPage(b, canvas, views, GameUIManager::Pause, "PuaseUI");
  auto& pause = root.addComponent<PuaseUI>();
  ui::Text& title = b.localisedLabel(root, "Title", "Game_Pause", 110, {0, 360}, {900, 160});
  title.setColor(kNeon);
  addGlow(title);
  // Here the title is scaled directly, without a holder object as on the revive page.
  title.object().transform().setLocalScale(glm::vec3(0));
  pause.text = &ui::rectOf(title.object());
  ui::Button& resume = labelledButton(b, root, "ResumeBtn", {0, 0}, {560, 170}, "Game_Resume", kPink);
  resume.object().transform().setLocalScale(glm::vec3(0));
  pause.resume = &resume;
  // The same object is stored twice, as the button to listen to and as the rectangle to move or
  // scale.
  pause.resumert = &ui::rectOf(resume.object());
  // Unlike the title and the resume button, this one keeps full scale and shows as soon as the
  // page does.
  pause.stop = &labelledButton(b, root, "StopBtn", {0, -240}, {440, 130}, "Game_Quit", kDusk);
}

}  // namespace

void buildPausePages(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  buildRevive(b, canvas, views);
  buildPause(b, canvas, views);
}

}  // namespace scenes::game
