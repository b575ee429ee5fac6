// The run's two side pages over the start page: the role page with the run's bonuses and the
// effects page with its two switches.
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/pages/GameBuff.h"
#include "gameplay/pages/GameChooseAnim.h"
#include "gameplay/pages/sliderBtn.h"
#include "scenes/game/PageKit.h"
#include "scenes/game/RunPages.h"

namespace scenes::game {
namespace {

using namespace look;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

const engine::Color kGold{1.0f, 0.85f, 0.3f, 1.0f};

// One bonus row: its name, its value (set by GameBuff) and the two difference markers.
struct BonusRow {
  // The row owns nothing: these point at objects in the scene, and buildRolePage copies them into
  // GameBuff before the row goes out of scope.
  ui::Text* value;
  ui::Text* difference;
  SceneObject* up;
  SceneObject* down;
};

// Builds a row centred at height y in its parent. The value and difference texts start empty and
// both markers inactive, so at first only the background, icon and name show.
BonusRow bonusRow(UiBuilder& b, SceneObject& parent, const std::string& name, float y, std::string_view key,
                  std::string_view sprite) {
  SceneObject& row = b.element(parent, name, {0, y}, {720, 120});
  b.image(row, "Bg", {0, 0}, {720, 120}, kRowEven);
  picture(b, row, "Icon", {-300, 0}, {84, 84}, sprite, kNeon);
  b.localisedLabel(row, "Name", key, 48, {-80, 0}, {360, 90}, TextAnchor::MiddleLeft).setColor(kSoft);
  ui::Text& value = b.label(row, "Value", "", 60, {200, 0}, {200, 100}, TextAnchor::MiddleRight);
  value.setColor(kGold);
  // The box is 80 wide around 320, so it ends at 360, exactly the right edge of the 720 wide row.
  ui::Text& difference = b.label(row, "Sub", "", 40, {320, 0}, {80, 90});
  difference.setColor(kNeon);
  ui::Image& up = picture(b, row, "AddImg", {330, 30}, {40, 40}, "arrow_light", kNeon);
  ui::Image& down = picture(b, row, "SubImg", {330, -30}, {40, 40}, "arrow_light", kPink);
  // Both markers use the same arrow picture; half a turn makes this one point the opposite way.
  down.object().transform().setLocalEulerAngles({0, 0, 180});
  up.object().setActive(false);
  down.object().setActive(false);
  return {&value, &difference, &up.object(), &down.object()};
}

// Puts two behaviours on one root: GameChooseAnim gets the moving parts and the back buttons,
// GameBuff gets the texts and markers of the bonus rows. Both are added first and their fields
// filled in as the parts are made.
void buildRolePage(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  SceneObject& root = veiledPage(b, canvas, views, GameUIManager::RolePage, "RolePage");
  auto& anim = root.addComponent<GameChooseAnim>();
  auto& buff = root.addComponent<GameBuff>();
  anim.back2 = &root.addComponent<ui::Button>();  // a tap beside the panel goes back too

  SceneObject& user = b.element(root, "UserPar", {0, 0}, {860, 760});
  ui::rectOf(user).set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {860, 760});
  ui::Image& panel = b.image(user, "Bg", {0, 0}, {860, 760}, kInk);
  addGlow(panel, 10);
  ui::Text& title = b.localisedLabel(user, "Title", "Game_Role_Bonus", 72, {0, 300}, {760, 110});
  title.setColor(kNeon);
  addGlow(title, 4);
  // The Button goes on the picture's own object, so the cross itself is what gets tapped.
  anim.back = &picture(b, user, "Close", {360, 310}, {90, 90}, "btn_close", kPink).object().addComponent<ui::Button>();
  anim.UserPar = &ui::rectOf(user);

  SceneObject& rows = b.element(user, "Pars", {0, 40}, {720, 400});
  // Only the width is squeezed to zero, so the rows can open sideways at full height while their
  // layout inside stays as built.
  rows.transform().setLocalScale({0, 1, 1});
  anim.Pars = &ui::rectOf(rows);
  // Rows 120 high at steps of 140 leave gaps of 20, and the three span 200 down to -200, filling
  // the 400 high holder.
  const BonusRow hearts = bonusRow(b, rows, "Hp", 140, "Shop_Hp", "heart_full");
  const BonusRow score = bonusRow(b, rows, "Score", 0, "Shop_Score", "star_on");
  const BonusRow coins = bonusRow(b, rows, "Coin", -140, "Shop_CoinBonus", "coin");
  // Each row must go to its own four fields; the pointer types are the same for all rows, so the
  // compiler will not notice a mix-up.
  buff.hp = hearts.value;
  buff.hpSub = hearts.difference;
  buff.hpaddimg = hearts.up;
  buff.hpsubimg = hearts.down;
  buff.score = score.value;
  buff.scoreSub = score.difference;
  buff.scoreaddimg = score.up;
  buff.scoresubimg = score.down;
  buff.coin = coins.value;
  buff.coinSub = coins.difference;
  buff.coinaddimg = coins.up;
  buff.coinsubimg = coins.down;

  // The strip fills from the left; its two parts pop in after it.
  ui::Image& strip = b.image(user, "Btns", {0, -260}, {720, 150}, kTrack);
  strip.setType(ui::Image::Type::Filled);
  strip.setFillMethod(ui::Image::FillMethod::Horizontal);
  strip.setFillAmount(0);
  anim.Btns = &strip;
  // Only the strip is handed to the animation; the parts are its children, weapon first and Cloth
  // second.
  for (auto [name, at, sprite] : {std::tuple{"weapon", -180.0f, "skill"}, std::tuple{"Cloth", 180.0f, "heart_full"}}) {
    ui::Image& part = picture(b, strip.object(), name, {at, 0}, {120, 120}, sprite, kNeon);
    // The strip's fill amount and a part's scale are separate states, so the parts need their own
    // hidden start.
    part.object().transform().setLocalScale(glm::vec3(0));
  }

  // This button hangs on the root, not on UserPar, so moving the panel leaves it in place.
  anim.back1 = &labelledButton(b, root, "RoleBack", {0, -620}, {420, 130}, "Common_Back", kPink);

  // The side tab slides in from the left edge.
  SceneObject& side = b.element(root, "buffs", {0, 0}, {260, 200});
  // Anchored to the middle of the left edge, so wai is the tab's starting offset from that edge.
  ui::rectOf(side).set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {GameChooseAnim::wai, 560}, {260, 200});
  b.image(side, "Bg", {0, 0}, {260, 200}, kDusk);
  picture(b, side, "Icon", {60, 0}, {110, 110}, "star_on", kGold);
  anim.buffs = &ui::rectOf(side);
}

// A switch row: its name and the button whose "Slider" knob shows the setting.
ui::Button& switchRow(UiBuilder& b, SceneObject& parent, const std::string& name, float y, std::string_view key) {
  SceneObject& row = b.element(parent, name, {0, y}, {760, 140});
  b.image(row, "Bg", {0, 0}, {760, 140}, kRowEven);
  b.localisedLabel(row, "Name", key, 52, {-120, 0}, {460, 100}, TextAnchor::MiddleLeft).setColor(engine::Color::white());
  ui::Image& face = b.image(row, "Btn", {250, 0}, {180, 80}, kTrack);
  addGlow(face, 6);
  // The child's name comes from sliderBtn's own constant, which keeps the builder and the
  // behaviour agreed on it.
  SceneObject& area = b.element(face.object(), std::string(sliderBtn::SLIDER), {0, 0}, {110, 80});
  ui::Image& knob = b.image(area, "Handle", {0, 0}, {0, 0}, kNeon);
  // With its centre at either end of the 110 wide area, the 64 wide knob reaches 55 + 32 = 87 from
  // the middle, just inside the face's half width of 90.
  ui::rectOf(knob.object()).set({0, .5f}, {0, .5f}, {.5f, .5f}, {0, 0}, {64, 64});
  // The knob lies over the button's face; letting rays through leaves the tap to the button.
  knob.raycastTarget = false;
  area.addComponent<ui::Slider>().setHandleRect(&ui::rectOf(knob.object()));
  return face.object().addComponent<ui::Button>();
}

// The order of creation matters here: the panel and the side tab must stay the root's first two
// children, and sliderBtn is added only once both switches exist with their sliders.
sliderBtn& buildEffectsPage(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  SceneObject& root = veiledPage(b, canvas, views, GameUIManager::Effects, "VibPage");
  // Child 0: the panel that rises into place.
  SceneObject& panel = b.element(root, "Panel", {0, 0}, {860, 720});
  ui::rectOf(panel).set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {860, 720});
  ui::Image& bg = b.image(panel, "Bg", {0, 0}, {860, 720}, kInk);
  addGlow(bg, 10);
  ui::Text& title = b.localisedLabel(panel, "Title", "Set_Effect", 72, {0, 260}, {760, 110});
  title.setColor(kNeon);
  addGlow(title, 4);
  // Child 1: the side tab, shown while the page is open.
  SceneObject& side = b.element(root, "Side", {0, 0}, {200, 200});
  ui::rectOf(side).set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {32.59998f, 560}, {200, 200});
  b.image(side, "Bg", {0, 0}, {200, 200}, kDusk);
  picture(b, side, "Icon", {10, 0}, {110, 110}, "skill", kNeon);
  side.setActive(false);

  // Behaviours last: the switches read their saved states at creation.
  ui::Button& hit = switchRow(b, panel, "HitEffect", 100, "Set_HitEffect");
  ui::Button& shake = switchRow(b, panel, "ScreenShake", -60, "Set_ScreenShake");
  ui::Button& steering = labelledButton(b, panel, "offOpen", {-200, -250}, {340, 120}, "Set_Sensitivity", kDusk);
  // The longer languages' name of the steering page shrinks to fit the button.
  steering.object().find("Text")->getComponent<ui::Text>()->setBestFit(true, 28, 60);
  ui::Button& confirm = labelledButton(b, panel, "comfirm", {200, -250}, {340, 120}, "Game_Set_Confirm", kPink);
  auto& effects = root.addComponent<sliderBtn>();
  // The hit effect is entry 0 and the screen shake entry 1. Both button objects are called "Btn",
  // so position is what tells them apart in this list.
  effects.objs = {&hit, &shake};
  effects.offOpen = &steering;
  effects.comfirm = &confirm;
  return effects;
}

}  // namespace

sliderBtn& buildSidePages(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views) {
  buildRolePage(b, canvas, views);
  // The reference is to the component on the page's root, so the caller can link other pages to it
  // without owning it.
  return buildEffectsPage(b, canvas, views);
}

}  // namespace scenes::game
