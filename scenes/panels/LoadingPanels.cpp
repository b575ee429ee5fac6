/*
 * Fills a given root with the progress panel or the network-error dialog, using the shared loading
 * look. Each build function creates the widgets first, then adds the controller component and
 * hands it the widgets it drives. The templates wrap the same two functions, so a panel made from
 * a template matches one that a scene builds directly.
 */
#include "scenes/panels/LoadingPanels.h"

#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/panels/LoadingLook.h"

namespace scenes {

using engine::SceneObject;
using namespace loading_look;
namespace ui = engine::ui;

// The backdrop goes in before the title, tip and bar so that they are drawn over it. The root
// should be a full-screen rect, as the backdrop stretches to it.
void buildLoadHallPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  root.addComponent<ui::CanvasGroup>();
  buildBackdrop(b, root, 120);

  ui::Text& title = b.label(root, "Title", "LANEBEAT", 150, {0, 520}, {1000, 200});
  title.setColor(kNeon);
  addGlow(title);

  b.localisedLabel(root, "Tip", "Load_Tip_1", 44, {0, -480}, {960, 80})
      .setColor(kSoft);
  ui::Slider& slider = buildBar(b, root, -640);
  ui::Text& percent = b.label(root, "sliderValue", "0%", 48, {300, -580}, {200, 70}, engine::text::TextAnchor::MiddleRight);
  b.localisedLabel(root, "Loading", "Load_Loading", 40, {-260, -580}, {300, 70}, engine::text::TextAnchor::MiddleLeft)
      .setColor(kSoft);

  // Added once the slider and the label exist; both are handed over right after, so the panel must
  // not use them while it is being added.
  auto& panel = root.addComponent<Vantor::LoadHallPanel>();
  panel.slider = &slider;
  panel.loadValue = &percent;
}

// buildErrorDialog returns the one control that NetErrPanel needs; this function attaches no click
// handler itself.
void buildNetErrPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  ui::Button& retry = buildErrorDialog(b, root);
  root.addComponent<Vantor::NetErrPanel>().RetryBtn = &retry;
}

// Both builders hold the world by reference and run later, so the world has to outlive its
// template registry.
void registerPanelTemplates(engine::World& world) {
  world.templates().add("UIPanel/LoadHallPanel", [&world](SceneObject& root) {
    // Switched off before the build, so the controller is added to an object that is already
    // inactive. The code that creates a copy has to activate it.
    root.setActive(false);
    fillParent(root);
    buildLoadHallPanel(world, root);
  });
  world.templates().add("UIPanel/NetErrPanel", [&world](SceneObject& root) {
    root.setActive(false);
    fillParent(root);
    buildNetErrPanel(world, root);
  });
}

}  // namespace scenes
