/*
 * Fills the hall's list templates with UI objects made in code. registerHallTemplates stores one
 * builder per key, and each builder later runs on the root object it is given and hangs the
 * widgets below it. For a song row, buildRow puts a LittleItem on the root first and passes it to
 * the helpers, which store pointers to the widgets they create in it. The header and tip strips
 * carry no controller, just one language text each.
 */
#include "scenes/hall/SongRowTemplate.h"

#include "core/SetTextStr.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/LittleItem.h"
#include "frontend/RawImageChange.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"
#include "scenes/hall/ConfirmPageTemplate.h"

#include <fmt/format.h>

#include <string>

namespace scenes::hall {
namespace {

using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;
using namespace look;

// Copied into animSpeed of each row's LittleItem, so a change here alters the scrolling of the
// song and singer names alike.
constexpr float kMarqueeSpeed = 60.0f;

// The Button goes on the same object as its Image. Callers rely on that: they reach the face
// through the button's object() to hang an icon on it, hide it or add a glow.
ui::Button& button(const UiBuilder& b, SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                   engine::Color color) {
  ui::Image& face = b.image(parent, name, centre, size, color);
  return face.object().addComponent<ui::Button>();
}

// A masked window with one left-pivoted line of text that the row scrolls as a marquee.
ui::Text& marquee(const UiBuilder& b, SceneObject& row, const std::string& view, const std::string& name, int fontSize,
                  glm::vec2 centre, glm::vec2 size, engine::Color color) {
  SceneObject& window = b.element(row, view, centre, size);
  window.addComponent<ui::RectMask2D>();
  ui::Text& text = b.label(window, name, "", fontSize, {0, 0}, size, TextAnchor::MiddleLeft);
  // The text must run past its own width instead of wrapping; the mask on the window then cuts off
  // whatever sticks out.
  text.setHorizontalOverflow(engine::text::HorizontalOverflow::Overflow);
  // With the pivot on the left edge, the text's x position is where the line begins, whatever its
  // length, so scrolling needs no half-width correction.
  ui::rectOf(text.object()).setPivot({0, 0.5f});
  text.setColor(color);
  return text;
}

// The 172 frame leaves a rim of 6 on each side of the 160 cover. Play, pause and the spinner share
// the cover's centre, so just play starts active; LittleItem gets all three in order to switch
// between them.
void buildCover(const UiBuilder& b, SceneObject& row, LittleItem& item) {
  ui::Image& frame = b.image(row, "FM", {-375, 0}, {172, 172}, faded(kNeon, 0.85f));
  auto& cover = b.element(frame.object(), "fm", {0, 0}, {160, 160}).addComponent<ui::RawImage>();
  cover.setColor(kDusk);
  item.fm = &cover.object().addComponent<RawImageChange>();
  SceneObject& fm = cover.object();

  ui::Button& play = button(b, fm, "Play", {0, 0}, {84, 84}, kInk);
  b.label(play.object(), "Icon", "▶", 44, {4, 0}, {84, 84}).setColor(kNeon);
  ui::Button& pause = button(b, fm, "Pause", {0, 0}, {84, 84}, kInk);
  b.label(pause.object(), "Icon", "❚❚", 36, {0, 0}, {84, 84}).setColor(kPink);
  pause.object().setActive(false);
  ui::Image& spinner = b.image(fm, "Dowloading", {0, 0}, {84, 84}, kInk);
  // Two dots of different size and strength on opposite sides of the centre make a turn of the
  // spinner visible; a plain square would hardly show it.
  b.image(spinner.object(), "Dot", {0, 30}, {18, 18}, kNeon);
  b.image(spinner.object(), "Dot2", {0, -30}, {12, 12}, faded(kNeon, 0.5f));
  spinner.object().setActive(false);
  item.play = &play;
  item.pause = &pause;
  item.dowloding = &spinner.object();
}

void buildStarsAndLevel(const UiBuilder& b, SceneObject& row, LittleItem& item) {
  SceneObject& group = b.element(row, "StarAndLevel", {-60, -58}, {440, 56});
  ui::Image& badge = b.image(group, "nandu", {-150, 0}, {140, 50}, kInk);
  ui::Text& level = b.localisedLabel(badge.object(), "nanduText", "Hall_MusicItem_02", 30, {0, 0}, {140, 50});
  // localisedLabel leaves a SetTextStr on the text's object. The row keeps that component rather
  // than the Text, so the level wording can go through the language lookup.
  item.nanduText = level.object().getComponent<SetTextStr>();
  SceneObject& xj = b.element(group, "XJ", {60, 0}, {200, 56});
  // Stars X1 to X3 stand at x -60, 0 and 60. They are stored by index, not appended, so
  // LittleItem::stars must already have three slots.
  for (int i = 0; i < 3; ++i) {
    ui::Image& star = b.image(xj, fmt::format("X{}", i + 1), {-60.0f + 60.0f * static_cast<float>(i), 0}, {44, 44},
                              kTrack);
    item.stars[static_cast<size_t>(i)] = &star;
  }
  item.xj = &xj;
}

// Across the 960 wide row, measured from its centre, the cover ends at x -289, the names run from
// -280 to 160, the heart from 193 to 277 and the play button from 290 to 460. Check these spans
// before widening a piece, because no layout group keeps them apart.
void buildRow(SceneObject& root, const std::shared_ptr<engine::text::Font>& font) {
  const UiBuilder b{root.world(), font};
  ui::rectOf(root).setSizeDelta(kRowSize);
  auto& background = root.addComponent<ui::Image>();
  background.setColor(kRowEven);
  root.addComponent<ui::CanvasGroup>();
  auto& item = root.addComponent<LittleItem>();
  item.background = &background;
  // Same colour as the face set above, so a row put back to normalColor looks as it was built.
  item.normalColor = kRowEven;
  item.animSpeed = kMarqueeSpeed;

  buildCover(b, root, item);
  item.musicName = &marquee(b, root, "view_rect_music", "music_name", 46, {-60, 48}, {440, 64}, engine::Color::white());
  item.singerName = &marquee(b, root, "view_rect_singer", "singer_name", 34, {-60, -4}, {440, 50}, kSoft);
  buildStarsAndLevel(b, root, item);

  ui::Image& heart = b.image(root, "love", {235, 30}, {84, 84}, kTrack);
  b.label(heart.object(), "Icon", "♥", 56, {0, 0}, {84, 84}).setColor(engine::Color::white());
  item.loveImage = &heart;
  item.loveButton = &heart.object().addComponent<ui::Button>();

  SceneObject& playBtn = b.element(root, "PlayBtn", {375, 0}, {170, 96});
  ui::Button& begin = button(b, playBtn, "Begin", {0, 0}, {170, 96}, kPink);
  // The image is dereferenced unchecked; this holds because button() always puts an Image beside
  // the Button.
  look::addGlow(*begin.object().getComponent<ui::Image>(), 4);
  b.localisedLabel(begin.object(), "Label", "Hall_Play", 40, {0, 0}, {170, 96}).setColor(engine::Color::white());
  item.beginBtn = &begin;
}

// A strip the width of a row, with one language text, left-pivoted for the slide-in.
void buildStrip(SceneObject& root, const std::shared_ptr<engine::text::Font>& font, std::string_view key,
                engine::Color color) {
  const UiBuilder b{root.world(), font};
  // Anchors and pivot all sit at the parent's top left corner, so the strip keeps its fixed 960 by
  // 60 size and its position is that of its own top left corner.
  ui::rectOf(root).set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {kRowSize.x, 60});
  b.localisedLabel(root, "Text", key, 36, {0, 0}, {kRowSize.x, 60}).setColor(color);
}

}  // namespace

// The builders run long after this call returns, so the lambdas capture the font by value; each
// copy of the shared pointer keeps it alive for as long as the template is registered.
void registerHallTemplates(engine::World& world, std::shared_ptr<engine::text::Font> font) {
  world.templates().add(std::string(LittleItem::kTemplate), [font](SceneObject& root) { buildRow(root, font); });
  world.templates().add(std::string(kLoveHeadTemplate),
                        [font](SceneObject& root) { buildStrip(root, font, "Hall_List_Love", kNeon); });
  world.templates().add(std::string(kLoveTipTemplate),
                        [font](SceneObject& root) { buildStrip(root, font, "Hall_Love_Empty", kSoft); });
  registerConfirmPage(world, font);
}

}  // namespace scenes::hall
