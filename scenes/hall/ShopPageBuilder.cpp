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
#include "frontend/ShopCarItem.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <string>

namespace scenes::hall {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

constexpr glm::vec2 kCardSize{230, 250};
const Color kGold{1.0f, 0.85f, 0.2f, 1.0f};

void buildCard(SceneObject& root, const std::shared_ptr<engine::text::Font>& font) {
  const UiBuilder b{root.world(), font};
  ui::rectOf(root).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, kCardSize);
  root.addComponent<ui::Image>().setColor(kTrack);
  auto& item = root.addComponent<CarItem>();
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
  ui::Text& wait = b.localisedLabel(root, "wait", "Shop_Wait", 32, {0, -80}, {220, 60});
  wait.setColor(kSoft);
  wait.object().setActive(false);
  ui::Image& hot = b.image(root, "hot", {90, 100}, {36, 36}, kPink);
  hot.object().setActive(false);
  item.hot_new = &hot.object();
}

}  // namespace

void registerShopTemplates(engine::World& world, std::shared_ptr<engine::text::Font> font) {
  world.templates().add(std::string(ShopCarItem::kTemplate), [font](SceneObject& root) { buildCard(root, font); });
}

void buildShopContents(const UiBuilder& b, SceneObject& page) {
  SceneObject& readout = b.element(page, "HpBuff", {0, 600}, {1000, 90});
  b.localisedLabel(readout, "Label", "Shop_Hp", 44, {-200, 0}, {300, 90}).setColor(kSoft);
  ui::Text& hp = b.label(readout, "hp", "", 56, {0, 0}, {140, 90});
  hp.setColor(kNeon);
  ui::Text& hpSub = b.label(readout, "hpSub", "", 44, {120, 0}, {100, 90});
  ui::Image& up = b.image(readout, "hpadd", {190, 0}, {30, 30}, kNeon);
  ui::Image& down = b.image(readout, "hpsub", {190, 0}, {30, 30}, kPink);

  SceneObject& grid = b.element(page, "CarGrid", {0, 250}, {980, 520});
  auto& layout = grid.addComponent<ui::GridLayoutGroup>();
  layout.cellSize = kCardSize;
  layout.spacing = {20, 20};
  layout.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 4;
  auto& choose = grid.addComponent<ChooseCarShop>();
  grid.addComponent<ShopCarItem>();

  ui::Image& use = b.image(page, "USE", {0, -620}, {420, 120}, kPink);
  look::addGlow(use, 6);
  b.localisedLabel(use.object(), "Label", "Shop_Use", 48, {0, 0}, {420, 120}).setColor(Color::white());
  ui::Image& inUse = b.image(page, "isUse", {0, -620}, {420, 120}, kTrack);
  b.localisedLabel(inUse.object(), "Label", "Shop_InUse", 48, {0, 0}, {420, 120}).setColor(kSoft);

  choose.USE = &use.object().addComponent<ui::Button>();
  choose.isUse = &inUse.object();
  choose.hp = &hp;
  choose.hpSub = &hpSub;
  choose.hpaddimg = &up.object();
  choose.hpsubimg = &down.object();
}

}  // namespace scenes::hall
