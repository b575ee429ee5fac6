/*
 * Builds the panels' shared button: a coloured image that carries the Button component, with the
 * label as its child.
 */
#include "scenes/devtools/DevToolLook.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes::devtools {

engine::ui::Button& button(UiBuilder& b, engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 centre, glm::vec2 size) {
  engine::ui::Image& face = b.image(parent, name, centre, size, kButton);
  auto& pressed = face.object().addComponent<engine::ui::Button>();
  // The caption box is 20 narrower and 10 lower than the face: 420 x 110 gives 400 x 100.
  b.label(face.object(), "Caption", caption, 44, {0, 0}, size - glm::vec2(20, 10));
  return pressed;
}

}  // namespace scenes::devtools
