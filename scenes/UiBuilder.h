#pragma once
// Small helpers for laying out scene UI in canvas units of the 1080×1920 reference.
// Every helper takes the parent first, then the element's name, then its place and size, then
// what it shows, so a builder reads the same way everywhere. Every element is named: behaviours,
// tests and the autopilot find pages by these names.
#include "engine/render/Color.h"
#include "engine/text/TextLayout.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class World;
namespace text {
class Font;
}  // namespace text
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace scenes {

struct UiBuilder {
  engine::World& world;
  std::shared_ptr<engine::text::Font> font;

  // A child centred on its parent's middle.
  engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, glm::vec2 centre,
                               glm::vec2 size) const;
  // A child that fills its parent.
  engine::SceneObject& stretched(engine::SceneObject& parent, const std::string& name) const;
  engine::ui::Image& image(engine::SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                           engine::Color color) const;
  // A label showing fixed text (numbers, names from the catalogue, text the page sets later).
  engine::ui::Text& label(engine::SceneObject& parent, const std::string& name, std::string_view text, int fontSize,
                          glm::vec2 centre, glm::vec2 box,
                          engine::text::TextAnchor anchor = engine::text::TextAnchor::MiddleCenter) const;
  // A label showing the text of a "language" table key; it re-reads the text on a language switch.
  engine::ui::Text& localisedLabel(engine::SceneObject& parent, const std::string& name, std::string_view key,
                                   int fontSize, glm::vec2 centre, glm::vec2 box,
                                   engine::text::TextAnchor anchor = engine::text::TextAnchor::MiddleCenter) const;
  // A coloured button whose white "Label" shows the text of a "language" table key.
  engine::ui::Button& textButton(engine::SceneObject& parent, const std::string& name, std::string_view key,
                                 glm::vec2 centre, glm::vec2 size, engine::Color color) const;
};

}  // namespace scenes
