/*
 * Registers a recipe for a confirmation page and builds it when the template is used: a
 * full-screen veil, then a card on top with the texts and two buttons. The recipe adds no click
 * handling of its own.
 */
#include "scenes/hall/ConfirmPageTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/OpenAD.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <string>

namespace scenes::hall {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

// The button's object takes `name`, and the page's behaviour wires the buttons by name, so
// renaming one here breaks that link.
void captionedButton(const UiBuilder& b, SceneObject& parent, const std::string& name, std::string_view key,
                     glm::vec2 centre, glm::vec2 size, engine::Color color) {
  ui::Image& face = b.image(parent, name, centre, size, color);
  addGlow(face, 4);
  b.localisedLabel(face.object(), "Label", key, 44, {0, 0}, size).setColor(engine::Color::white());
  face.object().addComponent<ui::Button>();
}

void buildConfirmPage(SceneObject& root, const std::shared_ptr<engine::text::Font>& font) {
  const UiBuilder b{root.world(), font};
  // Anchors at opposite corners with no offsets make the page follow the canvas at whatever size
  // it has.
  ui::rectOf(root).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  root.addComponent<ui::Image>().setColor(kVeil);  // also keeps taps off the page below

  ui::Image& card = b.image(root, "Body", {0, 60}, {860, 620}, kDusk);
  addGlow(card, 10);
  b.localisedLabel(card.object(), "Title", "Ad_Confirm_Title", 60, {0, 210}, {780, 100}).setColor(kNeon);
  b.localisedLabel(card.object(), "Desc", "Ad_Confirm_Desc", 42, {0, 60}, {760, 180}).setColor(kSoft);
  captionedButton(b, card.object(), "ok", "Ad_Watch", {0, -130}, {460, 110}, kPink);
  // The lower button ends at -278, inside the card's edge at -310, and leaves 17 below the upper
  // one.
  captionedButton(b, card.object(), "non", "Ad_Cancel", {0, -240}, {300, 76}, kTrack);
}

}  // namespace

void registerConfirmPage(engine::World& world, std::shared_ptr<engine::text::Font> font) {
  // The recipe keeps its own share of the font, as pages are built after this call returns.
  world.templates().add(std::string(Vantor::OpenAD::kTemplate),
                        [font](SceneObject& root) { buildConfirmPage(root, font); });
}

}  // namespace scenes::hall
