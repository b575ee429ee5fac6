/*
 * Makes the building blocks that the page builders share. A page is one stretched object whose
 * CanvasGroup decides whether it shows and takes input, and a veiled page adds a tint and an entry
 * in the switcher's table. Pictures go through the sprite lookup and fall back to a flat colour,
 * so a missing asset costs a warning, not the page.
 */
#include "scenes/game/PageKit.h"

#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace scenes::game {

namespace ui = engine::ui;
using engine::SceneObject;

std::shared_ptr<const engine::render::Sprite> uiSprite(engine::World& world, std::string_view name) {
  engine::Resources resources(engine::Resources::rootsFromSettings(world.settings(), engine::defaultResourceRoots()),
                              world.templates());
  const std::string path = "UI/" + std::string(name);
  std::shared_ptr<const engine::render::Texture> texture = resources.load<engine::render::Texture>(path);
  if (!texture) {
    engine::log::warn("pages", "sprite '{}' is missing; a plain box stands in", path);
    return nullptr;
  }
  return std::make_shared<engine::render::Sprite>(engine::render::Sprite::fromTexture(texture, std::string(name)));
}

ui::CanvasGroup& page(UiBuilder& b, SceneObject& canvas, const std::string& name, bool open) {
  auto& group = b.stretched(canvas, name).addComponent<ui::CanvasGroup>();
  // The three settings change together: zero alpha alone would hide the page but leave its buttons
  // in the way of taps.
  group.alpha = open ? 1.0f : 0.0f;
  group.interactable = open;
  group.blocksRaycasts = open;
  return group;
}

SceneObject& veiledPage(UiBuilder& b, SceneObject& canvas, GameUIManager& views, GameUIManager::Page at,
                        const std::string& name) {
  ui::CanvasGroup& group = page(b, canvas, name, false);
  // The switcher's table holds a plain pointer, so the group must outlive its use there.
  views.goups[at] = &group;
  group.object().addComponent<ui::Image>().setColor(look::kVeil);
  return group.object();
}

ui::Image& picture(UiBuilder& b, SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                   std::string_view sprite, engine::Color fallback) {
  ui::Image& image = b.image(parent, name, centre, size, fallback);
  if (auto shown = uiSprite(b.world, sprite)) {
    image.setSprite(std::move(shown));
    // The box was created in the fallback colour, which would tint the sprite, so a found sprite
    // resets it to white.
    image.setColor(engine::Color::white());
  }
  return image;
}

ui::Button& labelledButton(UiBuilder& b, SceneObject& parent, const std::string& name, glm::vec2 centre,
                           glm::vec2 size, std::string_view key, engine::Color color) {
  ui::Image& face = b.image(parent, name, centre, size, color);
  look::addGlow(face, 8);
  auto& button = face.object().addComponent<ui::Button>();
  // The label is inset from the face: a 560 by 160 button gets a 540 by 150 text box.
  b.localisedLabel(face.object(), "Text", key, 60, {0, 0}, size - glm::vec2(20, 10)).setColor(engine::Color::white());
  return button;
}

}  // namespace scenes::game
