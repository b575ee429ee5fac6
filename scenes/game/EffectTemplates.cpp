/*
 * Adds the run's effects to a scene that is already built. addEffects puts the follow, shake and
 * post-processing components on the camera, makes one object for the frame-rate and
 * post-processing managers, and hangs a moon behind the UI. It reads the car and the canvas from
 * the hub and stores the shake there, so the hub needs both beforehand; if either is missing, that
 * part is skipped. The moon's picture is computed here, not loaded.
 */
#include "scenes/game/EffectTemplates.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Ease.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/BgTwoVibAndColor.h"
#include "gameplay/CameraWith.h"
#include "gameplay/FpsManager.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/PostDataSet.h"
#include "gameplay/Role.h"
#include "gameplay/ScreeVibration.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace scenes::game {
namespace {

// A pale disc with a soft rim.
std::shared_ptr<const engine::render::Sprite> moonSprite() {
  constexpr int kSize = 128;
  engine::render::Image image;
  image.width = kSize;
  image.height = kSize;
  image.pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      // The factor 12 makes the soft rim a twelfth of the radius wide: at distance 0.9375 from the
      // centre, (1 - 0.9375) * 12 = 0.75 gives alpha 191. From distance 1 outwards the clamp gives
      // 0, so the corners stay clear.
      const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 12, 0.0f, 1.0f);
      const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
      image.pixels[at] = 255;
      image.pixels[at + 1] = 226;
      image.pixels[at + 2] = 245;
      image.pixels[at + 3] = static_cast<std::uint8_t>(edge * 255);
    }
  }
  auto texture = std::make_shared<engine::render::Texture>(std::move(image), "moon");
  return std::make_shared<engine::render::Sprite>(engine::render::Sprite::fromTexture(texture, "moon"));
}

// The sky's moon, faint behind the HUD, bumped by hits.
void addMoon(engine::World& world, engine::SceneObject& canvas) {
  engine::SceneObject& sky = engine::ui::createElement(world, "bg", canvas);
  // The pages are already on the canvas at this point; as last child the sky would draw over them.
  sky.setAsFirstSibling();
  engine::ui::rectOf(sky).set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {120, -150}, {110, 110});
  engine::SceneObject& moon = engine::ui::createElement(world, "yue", sky);
  engine::ui::rectOf(moon).set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& picture = moon.addComponent<engine::ui::Image>();
  picture.setSprite(moonSprite());
  picture.setColor(engine::Color{1, 1, 1, 0.35f});
  picture.raycastTarget = false;
  auto& bump = sky.addComponent<BgTwoVibAndColor>();
  bump.yue = moon;
  // Both ease fields hold the Ease value plus one, so keep the + 1 when choosing another curve.
  bump.ExpendEase = static_cast<int>(engine::Ease::OutQuad) + 1;
  bump.ShrinkEase = static_cast<int>(engine::Ease::InQuad) + 1;
}

}  // namespace

void addEffects(engine::World& world, engine::SceneObject& camera, GameScriptNodeManager& hub) {
  auto& follow = camera.addComponent<CameraWith>();
  if (hub.role) follow.player = hub.role->object();
  auto& shake = camera.addComponent<ScreeVibration>();
  shake.setEnabled(false);  // still until the first hit
  hub.screeVibration = shake;
  auto& post = camera.addComponent<MobilePostProcessing>();

  engine::SceneObject& effects = world.createObject("Effects");
  effects.addComponent<FpsManager>();
  effects.addComponent<PostDataSet>().mobilePost = post;
  if (engine::SceneObject* canvas = hub.canvas.get()) addMoon(world, *canvas);
}

}  // namespace scenes::game
