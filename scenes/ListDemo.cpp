/*
 * Builds a scrolling list whose rows take their text from a fixed ring of language keys, with a
 * button above it that flips the language. Building the scene loads the font, registers the row
 * template, then creates the header and the list. The list makes its cells from that template and
 * calls the fill callback with a row index and the cell's ListDemoRow, whose references lead to
 * the parts to change. Row labels and the button's value both go through SetTextStr, so they hold
 * keys rather than finished text.
 */
#include "scenes/ListDemo.h"

#include "core/LanguageManager.h"
#include "core/ui/UIList.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>

namespace scenes {
namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using engine::text::TextAnchor;

// Rows outnumber the keys, so the index wraps: row 24 shows the first key again, and the last row,
// 199, takes 199 % 24 = 7, "Hall_Coin".
constexpr std::array<std::string_view, 24> kRowKeys{
    "Hall_Tab_Music", "Hall_Tab_Shop",  "Hall_Tab_Set",    "Hall_List_All",  "Hall_List_Love", "Hall_Recommend",
    "Hall_Play",      "Hall_Coin",      "Hall_Star",       "Shop_Use",       "Shop_Hp",        "Shop_Wait",
    "Set_Vibration",  "Set_HitEffect",  "Set_ScreenShake", "Load_Loading",   "Load_Tip_1",     "Game_Combo",
    "Game_Skill",     "Result_NewBest", "Award_Title",     "Car_Name_0",     "Car_Name_3",     "Car_Name_5"};

using namespace look;

// Measured from the canvas middle, the viewport spans y from -890 to 750. The title and the
// button, centred at 850 and 110 high, start at 795, which leaves a gap of 45.
constexpr glm::vec2 kViewportCentre{0, -70};
constexpr glm::vec2 kViewportSize{1000, 1640};
constexpr glm::vec2 kCellSize{960, 120};

// The key naming a language in that language's own row ("中文" / "English").
std::string_view languageNameKey(EnumLanguageType language) {
  // Every value other than Chinese gets the English name.
  return language == EnumLanguageType::Chinese ? "Set_Language_Chinese" : "Set_Language_English";
}

// The callback holds its own shared_ptr, so the font lives as long as the template can still build
// rows.
void registerRowTemplate(engine::World& world, std::shared_ptr<engine::text::Font> font) {
  world.templates().add(std::string(kListDemoRowTemplate), [font](SceneObject& root) {
    UiBuilder b{root.world(), font};
    auto& background = root.addComponent<ui::Image>();
    background.setColor(kRowEven);
    // In a 960-wide cell the number covers x from -460 to -340 and the label from -300 to 460, so
    // both edges keep a margin of 20. Changing kCellSize means moving these too.
    ui::Text& number = b.label(root, "Number", "", 40, {-400, 0}, {120, 100}, TextAnchor::MiddleRight);
    number.setColor(kNeon);
    ui::Text& text = b.localisedLabel(root, "Label", "", 44, {80, 0}, {760, 100}, TextAnchor::MiddleLeft);
    auto& row = root.addComponent<ListDemoRow>();
    row.background = &background;
    row.number = &number;
    // The row keeps the component that localisedLabel put beside the Text, because the fill
    // callback changes the key and not the text.
    row.label = text.object().getComponent<SetTextStr>();
  });
}

void buildLanguageButton(UiBuilder& b, SceneObject& canvas) {
  ui::Image& face = b.image(canvas, std::string(kListDemoLanguageButton), {290, 850}, {420, 110}, kPink);
  auto& button = face.object().addComponent<ui::Button>();
  b.localisedLabel(face.object(), "Caption", "Set_Language", 40, {-95, 0}, {210, 100}, TextAnchor::MiddleRight);
  const LanguageManager* language = LanguageManager::Instance();
  // Without a LanguageManager the button still gets a caption, as if English were current.
  const EnumLanguageType current = language ? language->LanguageType() : EnumLanguageType::English;
  ui::Text& value = b.localisedLabel(face.object(), "Value", languageNameKey(current), 40, {115, 0}, {190, 100},
                                     TextAnchor::MiddleLeft);
  // A Ref is captured instead of a raw pointer, and the click handler checks it with get() before
  // touching the label.
  engine::Ref<SetTextStr> valueLabel = value.object().getComponent<SetTextStr>();

  button.onClick.addListener([valueLabel] {
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager) return;
    const EnumLanguageType next =
        manager->LanguageType() == EnumLanguageType::Chinese ? EnumLanguageType::English : EnumLanguageType::Chinese;
    // The key first, so the refresh the switch runs already shows the new name.
    if (SetTextStr* label = valueLabel.get()) label->Key = std::string(languageNameKey(next));
    manager->LanguageType(next);
    engine::log::info("demo", "language {}", manager->GetNowLuaguage());
  });
}

void buildList(UiBuilder& b, SceneObject& canvas) {
  ui::Image& viewport = b.image(canvas, "Scroll View", kViewportCentre, kViewportSize, Color{0, 0, 0, 0.35f});
  viewport.object().addComponent<ui::RectMask2D>();
  auto& scroll = viewport.object().addComponent<ui::ScrollRect>();
  scroll.horizontal = false;

  // The list lays its cells out from the content's top-left corner.
  SceneObject& content = ui::createElement(b.world, "Content", viewport.object());
  // Anchors and pivot all sit at the top-left corner, and the width equals the viewport's because
  // scrolling is vertical only.
  ui::rectOf(content).set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {kViewportSize.x, 0});
  auto& list = content.addComponent<UIList>();
  list.ViewPort = &ui::rectOf(viewport.object());
  list.StartAxis = UIList::Axis::Vertical;
  list.CellSize = kCellSize;
  list.Spacing = {0, 14};
  list.Padding = {20, 20, 16, 16};
  scroll.setViewport(&ui::rectOf(viewport.object()));
  scroll.setContent(&ui::rectOf(content));

  // Cells are reused, so the callback must set everything that depends on the index or a cell
  // keeps its previous row's look. Index 25 gives the odd colour, "026" and key 25 % 24 = 1,
  // "Hall_Tab_Shop".
  list.BindItemsRenderHandle<ListDemoRow>(
      [](int index, ListDemoRow& row) {
        if (auto* background = row.background.get()) background->setColor(index % 2 ? kRowOdd : kRowEven);
        if (auto* number = row.number.get()) number->setText(fmt::format("{:03}", index + 1));
        if (auto* label = row.label.get()) label->SettingKey(kRowKeys[static_cast<size_t>(index) % kRowKeys.size()]);
      },
      std::string(kListDemoRowTemplate), kListDemoRowCount);
}

void buildListDemo(engine::World& world) {
  std::shared_ptr<engine::text::Font> font = engine::text::Font::loadDefault();
  // Comes before buildList, which binds the list to this template by name.
  registerRowTemplate(world, font);
  SceneObject& canvas = ui::createCanvas(world, "Canvas");
  canvas.addComponent<ui::GraphicRaycaster>();
  UiBuilder b{world, font};
  b.stretched(canvas, "Bg").addComponent<ui::Image>().setColor(kNight);
  // The count is written out in the text, so it has to be changed together with kListDemoRowCount.
  // The colour tag works because label() turns rich text on.
  b.label(canvas, "Title", "UIList <color=#00E2FF>200</color>", 64, {-250, 850}, {500, 110}, TextAnchor::MiddleLeft);
  buildLanguageButton(b, canvas);
  buildList(b, canvas);
}

}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const std::string_view> listDemoKeys() { return kRowKeys; }

void registerListDemo(engine::World& world) {
  world.registerScene("ListDemo", [](engine::World& w, engine::Scene&) { buildListDemo(w); });
}

}  // namespace scenes
