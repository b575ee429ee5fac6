/*
 * Adds the developer tools to the world it is given, steered by two boolean settings that default
 * to off. The picker object and its component are created either way, while the page of widgets
 * under it is built only in test mode. The time-scale tool is stricter: without its setting not
 * even its object is made.
 */
#include "scenes/devtools/DevToolScenes.h"

#include "devtools/TzInGameNationalitySelect.h"
#include "devtools/TzInGameTimeScaleTool.h"
#include "engine/app/Settings.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "scenes/devtools/DevToolLook.h"

namespace scenes::devtools {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// The countries in the dropdown's order; its first entry is the default, the United States.
const std::vector<std::string> kOptionTexts{"英语", "墨西哥", "菲律宾", "印度尼西亚", "印度",
                                            "法国", "泰国",   "巴西",   "越南"};

// The picker's page: a title, the country dropdown, the skip-start button and the confirm button.
void buildPickerCanvas(UiBuilder& b, SceneObject& picker) {
  // The canvas is a child of the picker object, so the page lives and goes with the picker.
  SceneObject& canvas = ui::createCanvas(b.world, "Canvas", &picker);
  canvas.addComponent<ui::GraphicRaycaster>();
  b.stretched(canvas, "Bg").addComponent<ui::Image>().setColor(kSlate);
  b.label(canvas, "Title", "测试模式：选择国家", 64, {0, 600}, {1000, 120});

  ui::Image& face = b.image(canvas, "Dropdown", {0, 300}, {600, 120}, kButton);
  auto& dropdown = face.object().addComponent<ui::Dropdown>();
  dropdown.setCaptionText(&b.label(face.object(), "Label", "", 48, {0, 0}, {580, 110}));
  dropdown.addOptions(kOptionTexts);
  // Index 0 is chosen without notifying, so filling the dropdown does not count as a choice by the
  // player.
  dropdown.setValueWithoutNotify(0);

  button(b, canvas, "button_nonew", "跳过新手引导", {0, 0}, {600, 120});
  button(b, canvas, "button_ok", "确定", {0, -300}, {600, 120});
}

}  // namespace

void addBootTools(engine::World& world) {
  SceneObject& picker = world.createObject("TzInGameNationalitySelect");
  const bool testMode = world.settings().getBool(kCountryPickerSetting, false);
  if (testMode) {
    UiBuilder b{world, engine::text::Font::loadDefault()};
    buildPickerCanvas(b, picker);
  }
  // The component comes after the page, so in test mode the widgets already exist when it is
  // attached. The flag also tells it whether there is a page.
  picker.addComponent<TzTools::TzInGameNationalitySelect>().isTestMode = testMode;

  if (world.settings().getBool(kTimeScaleToolSetting, false)) {
    world.createObject("TzInGameTimeScaleTool").addComponent<TzTools::TzInGameTimeScaleTool>();
  }
}

}  // namespace scenes::devtools
