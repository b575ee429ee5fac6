#pragma once
// What the in-run pages are built from: the built-in UI sprites, a page (a full-canvas group
// the view switcher fades), sprite pictures and labelled buttons in the one palette.
#include "engine/render/Sprite.h"
#include "gameplay/GameUIManager.h"
#include "scenes/Look.h"
#include "scenes/UiBuilder.h"

#include <memory>
#include <string_view>

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

namespace scenes::game {

// The built-in sprite "UI/<name>", or nullptr (logged) when the content lacks it.
[[nodiscard]] std::shared_ptr<const engine::render::Sprite> uiSprite(engine::World& world, std::string_view name);

// A page filling the canvas with its canvas group; a page that is not `open` starts hidden and
// takes no input until the switcher opens it.
engine::ui::CanvasGroup& page(UiBuilder& b, engine::SceneObject& canvas, const std::string& name, bool open);

// A page dimmed over the run (its veil is the root's own image, so its children stay the
// page's parts), handed to the switcher at `at`.
engine::SceneObject& veiledPage(UiBuilder& b, engine::SceneObject& canvas, GameUIManager& views, GameUIManager::Page at,
                                const std::string& name);

// A picture of the sprite "UI/<sprite>"; without it, a plain `fallback` box.
engine::ui::Image& picture(UiBuilder& b, engine::SceneObject& parent, const std::string& name, glm::vec2 centre,
                           glm::vec2 size, std::string_view sprite, engine::Color fallback = look::kSoft);

// A button with a glow and a label from the language table.
engine::ui::Button& labelledButton(UiBuilder& b, engine::SceneObject& parent, const std::string& name,
                                   glm::vec2 centre, glm::vec2 size, std::string_view key, engine::Color color);

}  // namespace scenes::game
