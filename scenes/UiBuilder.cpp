/*
 * Creates UI elements in layers: element() places a child, image() and label() add a graphic to
 * it, and localisedLabel() and textButton() build on those. The returned references point at
 * components on objects created in the World, so callers can adjust them further, but the builder
 * keeps no track of them.
 */
#include "scenes/UiBuilder.h"

#include "core/SetTextStr.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace scenes {

using engine::SceneObject;
namespace ui = engine::ui;

SceneObject& UiBuilder::element(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) const {
  SceneObject& o = ui::createElement(world, name, parent);
  // With anchors and pivot at one half, `centre` is an offset from the parent's middle: centre x
  // -95 and width 210 cover -200 to 10.
  ui::rectOf(o).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, centre, size);
  return o;
}

SceneObject& UiBuilder::stretched(SceneObject& parent, const std::string& name) const {
  SceneObject& o = ui::createElement(world, name, parent);
  // The anchors span the whole parent and the size adds nothing to that span, so the child follows
  // the parent's size.
  ui::rectOf(o).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  return o;
}

ui::Image& UiBuilder::image(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                            engine::Color color) const {
  ui::Image& i = element(parent, name, centre, size).addComponent<ui::Image>();
  i.setColor(color);
  return i;
}

ui::Text& UiBuilder::label(SceneObject& parent, const std::string& name, std::string_view text, int fontSize,
                           glm::vec2 centre, glm::vec2 box, engine::text::TextAnchor anchor) const {
  ui::Text& t = element(parent, name, centre, box).addComponent<ui::Text>();
  t.setFont(font);
  t.setFontSize(fontSize);
  t.setAlignment(anchor);
  // Markup in the text is interpreted, so tags can colour part of a label.
  t.setRichText(true);
  t.setText(std::string(text));
  return t;
}

ui::Text& UiBuilder::localisedLabel(SceneObject& parent, const std::string& name, std::string_view key, int fontSize,
                                    glm::vec2 centre, glm::vec2 box, engine::text::TextAnchor anchor) const {
  // Starts blank; the text comes from SetTextStr, which needs both the target and the key set
  // below.
  ui::Text& t = label(parent, name, "", fontSize, centre, box, anchor);
  auto& localised = t.object().addComponent<SetTextStr>();
  localised.m_Content = &t;
  localised.Key = std::string(key);
  return t;
}

ui::Button& UiBuilder::textButton(SceneObject& parent, const std::string& name, std::string_view key, glm::vec2 centre,
                                  glm::vec2 size, engine::Color color) const {
  ui::Image& face = image(parent, name, centre, size, color);
  localisedLabel(face.object(), "Label", key, 40, {0, 0}, size).setColor(engine::Color::white());
  // The Button shares the object with its Image, so object() on the result reaches both.
  return face.object().addComponent<ui::Button>();
}

}  // namespace scenes
