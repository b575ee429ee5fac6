#pragma once
// Small helpers for laying out scene UI in canvas units of the 1080×1920 reference.
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <memory>
#include <string>

namespace scenes {

struct UiBuilder {
  engine::World& world;
  std::shared_ptr<engine::text::Font> font;

  // A child centred on its parent's middle.
  engine::SceneObject& element(const std::string& name, engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& o = engine::ui::createElement(world, name, parent);
    engine::ui::rectOf(o).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, centre, size);
    return o;
  }
  // A child that fills its parent.
  engine::SceneObject& stretched(const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& o = engine::ui::createElement(world, name, parent);
    engine::ui::rectOf(o).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    return o;
  }
  engine::ui::Image& image(const std::string& name, engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size,
                           engine::Color color) {
    engine::ui::Image& i = element(name, parent, centre, size).addComponent<engine::ui::Image>();
    i.setColor(color);
    return i;
  }
  engine::ui::Text& label(engine::SceneObject& parent, const std::string& text, int size, glm::vec2 centre,
                          glm::vec2 box, engine::text::TextAnchor anchor = engine::text::TextAnchor::MiddleCenter,
                          const std::string& name = "Text") {
    engine::ui::Text& t = element(name, parent, centre, box).addComponent<engine::ui::Text>();
    t.setFont(font);
    t.setFontSize(size);
    t.setAlignment(anchor);
    t.setRichText(true);
    t.setText(text);
    return t;
  }
};

}  // namespace scenes
