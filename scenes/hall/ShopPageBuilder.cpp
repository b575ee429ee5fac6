/*
 * Builds the shop's card template and the page around it. `registerShopTemplates` stores a recipe
 * that dresses an empty object as a card, and it must have run before a card is instantiated.
 * `buildShopContents` makes the bonus readout first, then the grid with its two behaviours, then
 * the use area. It ends by handing the buttons and the readout's life widgets to `ChooseCarShop`,
 * so that behaviour and `ShopBuffPar` point at the same objects.
 */
#include "scenes/hall/ShopPageBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/CarItem.h"
#include "frontend/ChooseCarShop.h"
#include "frontend/ShopBuffPar.h"
#include "frontend/ShopCarItem.h"
#include "frontend/ShopUseParAnim.h"
#include "frontend/showParAnim.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/game/PageKit.h"

#include <string>

namespace scenes::hall {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

// Fits the grid exactly: four cards and three gaps of 20 make 980 across, two cards and one gap
// make 520 down. Change the size and the grid's own size must follow.
constexpr glm::vec2 kCardSize{230, 250};
const Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Works on a root the template system supplies, so it makes its own builder from the root's world
// and the font. Icon, level and life number are left blank for later filling.
void buildCard(SceneObject& root, const std::shared_ptr<engine::text::Font>& font) {
  const UiBuilder b{root.world(), font};
  ui::rectOf(root).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, kCardSize);
  root.addComponent<ui::Image>().setColor(kTrack);
  auto& item = root.addComponent<CarItem>();
  // Twelve larger than the card each way, so 6 units show around every edge when the frame is
  // switched on.
  ui::Image& frame = b.image(root, "img", {0, 0}, kCardSize + glm::vec2(12, 12), faded(kNeon, 0.35f));
  frame.raycastTarget = false;
  frame.object().setActive(false);
  item.icon = &b.label(root, "icon", "", 96, {0, 30}, {200, 130});
  b.image(root, "lock", {0, 0}, kCardSize, kVeil).object().setActive(false);
  ui::Text& level = b.label(root, "levelicon", "", 40, {-70, 90}, {80, 60});
  level.setColor(kGold);
  item.level_img = &level;
  b.label(root, "hpimg", "♥", 40, {-40, -80}, {60, 60}).setColor(kPink);
  item.hpaddNum = &b.label(root, "hpAddNum", "", 40, {30, -80}, {100, 60});
  // Lies on the same strip, y -80, as the heart and the life number, so showing them together
  // would overlap. It starts hidden.
  ui::Text& wait = b.localisedLabel(root, "wait", "Shop_Wait", 32, {0, -80}, {220, 60});
  wait.setColor(kSoft);
  wait.object().setActive(false);
  ui::Image& hot = b.image(root, "hot", {90, 100}, {36, 36}, kPink);
  hot.object().setActive(false);
  item.hot_new = &hot.object();
}

// Lives (with the difference of the card looked at), score bonus and coin bonus in one row.
ShopBuffPar& buildBonusReadout(const UiBuilder& b, SceneObject& page) {
  SceneObject& row = b.element(page, "HpBuff", {0, 600}, {1000, 90});
  auto& readout = row.addComponent<ShopBuffPar>();
  b.localisedLabel(row, "Label", "Shop_Hp", 34, {-410, 0}, {180, 90}).setColor(kSoft);
  ui::Text& hp = b.label(row, "hp", "", 56, {-290, 0}, {90, 90});
  hp.setColor(kNeon);
  readout.hp = &hp;
  readout.hpSub = &b.label(row, "hpSub", "", 40, {-210, 0}, {80, 90});
  // The two difference marks share one spot beside the number, so they are meant to be seen one at
  // a time.
  readout.hpaddimg = &b.image(row, "hpadd", {-155, 0}, {26, 26}, kNeon).object();
  readout.hpsubimg = &b.image(row, "hpsub", {-155, 0}, {26, 26}, kPink).object();
  b.localisedLabel(row, "ScoreLabel", "Shop_Score", 32, {-10, 0}, {200, 90}).setColor(kSoft);
  ui::Text& score = b.label(row, "score", "", 44, {140, 0}, {140, 90});
  score.setColor(kNeon);
  readout.score = &score;
  b.localisedLabel(row, "CoinLabel", "Shop_CoinBonus", 32, {290, 0}, {200, 90}).setColor(kSoft);
  ui::Text& coin = b.label(row, "coin", "", 44, {430, 0}, {140, 90});
  coin.setColor(kGold);
  readout.coin = &coin;
  return readout;
}

// The button area under the showroom: it rises into place on the shop's opening and whenever
// its button changes, with an arrow on each side pointing at the button.
SceneObject& buildUseArea(UiBuilder& b, SceneObject& page) {
  constexpr float kShownY = -620;
  SceneObject& area = b.element(page, "UsePar", {0, kShownY}, {560, 160});
  auto& rise = area.addComponent<ShopUseParAnim>();
  rise.nei = kShownY;
  // The hidden height is 111.5 below the shown one, at -731.5. Both derive from `kShownY`, so
  // moving the area takes one edit.
  rise.wai = kShownY - 111.5f;
  auto& arrows = area.addComponent<showParAnim>();
  // The left arrow uses the right-pointing picture and the other way round, so both point inwards.
  // Positions come from `showParAnim`, and its `oldColor` replaces the neon passed here.
  ui::Image& left = game::picture(b, area, "jtl", arrows.LPOS, {56, 56}, "arrow_right", kNeon);
  ui::Image& right = game::picture(b, area, "jtr", arrows.RPOS, {56, 56}, "arrow_left", kNeon);
  for (ui::Image* arrow : {&left, &right}) {
    arrow->setColor(arrows.oldColor);
    arrow->raycastTarget = false;
  }
  arrows.jtl = &ui::rectOf(left.object());
  arrows.jtr = &ui::rectOf(right.object());
  return area;
}

}  // namespace

void registerShopTemplates(engine::World& world, std::shared_ptr<engine::text::Font> font) {
  // The lambda keeps its own copy of the font's shared pointer, so the font lives as long as the
  // template does.
  world.templates().add(std::string(ShopCarItem::kTemplate), [font](SceneObject& root) { buildCard(root, font); });
}

void buildShopContents(UiBuilder& b, SceneObject& page) {
  ui::Text& desc = b.localisedLabel(page, "Desc", "Shop_Desc", 40, {0, 700}, {1000, 80});
  desc.setColor(kSoft);
  ShopBuffPar& readout = buildBonusReadout(b, page);
  // The description sits outside the readout's row, so it is handed over here and not in
  // `buildBonusReadout`.
  readout.desc = &desc.object();

  SceneObject& grid = b.element(page, "CarGrid", {0, 250}, {980, 520});
  auto& layout = grid.addComponent<ui::GridLayoutGroup>();
  layout.cellSize = kCardSize;
  layout.spacing = {20, 20};
  layout.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 4;
  auto& choose = grid.addComponent<ChooseCarShop>();
  grid.addComponent<ShopCarItem>();

  SceneObject& usePar = buildUseArea(b, page);
  // The button and the in-use mark have the same place and size, so one can stand in for the other
  // without the arrows or the area moving.
  ui::Image& use = b.image(usePar, "USE", {0, 0}, {420, 120}, kPink);
  look::addGlow(use, 6);
  b.localisedLabel(use.object(), "Label", "Shop_Use", 48, {0, 0}, {420, 120}).setColor(Color::white());
  ui::Image& inUse = b.image(usePar, "isUse", {0, 0}, {420, 120}, kTrack);
  b.localisedLabel(inUse.object(), "Label", "Shop_InUse", 48, {0, 0}, {420, 120}).setColor(kSoft);

  choose.USE = &use.object().addComponent<ui::Button>();
  choose.isUse = &inUse.object();
  // These are the readout's own pointers, not new widgets: a change made through either behaviour
  // shows in the same text or mark.
  choose.hp = readout.hp;
  choose.hpSub = readout.hpSub;
  choose.hpaddimg = readout.hpaddimg;
  choose.hpsubimg = readout.hpsubimg;
}

}  // namespace scenes::hall
