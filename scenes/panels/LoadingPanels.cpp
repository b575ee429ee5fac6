#include "scenes/panels/LoadingPanels.h"

#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshEffects.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiText.h"
#include "scenes/panels/LoadingLook.h"

namespace scenes {

using engine::SceneObject;
using namespace loading_look;
namespace ui = engine::ui;

void buildLoadHallPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  root.addComponent<ui::CanvasGroup>();
  buildBackdrop(b, root, 120);

  ui::Text& title = b.label(root, "LANEBEAT", 150, {0, 520}, {1000, 200}, engine::text::TextAnchor::MiddleCenter, "Title");
  title.setColor(kNeon);
  auto& glow = title.object().addComponent<ui::Shadow>();
  glow.setEffectColor(faded(kPink, 0.9f));
  glow.setEffectDistance({6, -6});

  b.label(root, uiText("Load_Tip_1"), 44, {0, -480}, {960, 80}, engine::text::TextAnchor::MiddleCenter, "Tip")
      .setColor(kSoft);
  buildBar(b, root, -640);
  b.label(root, "0%", 48, {300, -580}, {200, 70}, engine::text::TextAnchor::MiddleRight, "sliderValue");
  b.label(root, uiText("Load_Loading"), 40, {-260, -580}, {300, 70}, engine::text::TextAnchor::MiddleLeft, "Loading")
      .setColor(kSoft);

  root.addComponent<Vantor::LoadHallPanel>();
}

void buildNetErrPanel(engine::World& world, SceneObject& root) {
  UiBuilder b{world, engine::text::Font::loadDefault()};
  buildErrorDialog(b, root);
  root.addComponent<Vantor::NetErrPanel>();
}

void registerPanelTemplates(engine::World& world) {
  world.templates().add("UIPanel/LoadHallPanel", [&world](SceneObject& root) {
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
