/*
 * Lays two underlined links side by side on one row and hands their buttons to the AboutAs
 * component on that row, which the caller gets back.
 */
#include "scenes/hall/AboutLinks.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AboutAs.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <string>

namespace scenes::hall {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

constexpr glm::vec2 kLinkSize{420, 80};

// An underlined text link on a faint backing, so it reads as a link and has a tap area.
ui::Button& link(const UiBuilder& b, SceneObject& parent, const std::string& name, std::string_view key, float x) {
  // The label and the underline are children of this backing, which also carries the button, so
  // the whole link moves as one.
  ui::Image& face = b.image(parent, name, {x, 0}, kLinkSize, look::faded(look::kInk, 0.4f));
  b.localisedLabel(face.object(), "Label", key, 36, {0, 4}, kLinkSize).setColor(look::kNeon);
  b.image(face.object(), "Underline", {0, -26}, {260, 3}, look::faded(look::kNeon, 0.7f));
  return face.object().addComponent<ui::Button>();
}

}  // namespace

Vantor::AboutAs& buildAboutLinks(const UiBuilder& b, SceneObject& parent, glm::vec2 centre) {
  SceneObject& row = b.element(parent, "AboutAs", centre, {900, kLinkSize.y});
  auto& about = row.addComponent<Vantor::AboutAs>();
  // With a width of 420, centres at -225 and 225 leave a gap of 30 and stay inside the row's 900.
  about.serviceT = &link(b, row, "serviceT", "Set_Terms", -225);
  about.privacyP = &link(b, row, "privacyP", "Set_Privacy", 225);
  return about;
}

}  // namespace scenes::hall
