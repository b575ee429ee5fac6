#pragma once
// The plain look of the developer panels: a dark slate with white captions on blue buttons.
#include "engine/render/Color.h"
#include "scenes/UiBuilder.h"

#include <string>

namespace engine::ui {
class Button;
}

namespace scenes::devtools {

inline const engine::Color kSlate{0.08f, 0.09f, 0.12f, 0.85f};
inline const engine::Color kButton{0.20f, 0.36f, 0.70f, 1.0f};

// A button "name" with its caption in a child "Text".
engine::ui::Button& button(UiBuilder& b, engine::SceneObject& parent, const std::string& name, const std::string& caption,
                           glm::vec2 centre, glm::vec2 size = {420, 110});

}  // namespace scenes::devtools
