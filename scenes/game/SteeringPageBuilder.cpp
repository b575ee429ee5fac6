#include "scenes/game/SteeringPageBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/LRoffset.h"
#include "scenes/SteeringControls.h"
#include "scenes/game/PageKit.h"

namespace scenes::game {

using engine::SceneObject;
namespace ui = engine::ui;
using namespace look;

namespace {
constexpr glm::vec2 kBarSize{1080, 220};
constexpr glm::vec2 kDialogSize{880, 720};
}  // namespace

LRoffset& buildSteeringPage(UiBuilder& b, SceneObject& canvas, GameUIManager& views) {
  SceneObject& root = veiledPage(b, canvas, views, GameUIManager::Steering, "LRoffset");

  // Child 0: the bar, resting on the bottom edge and waiting below it while the page is shut.
  ui::Image& bar = b.image(root, "Panel", {0, 0}, kBarSize, kInk);
  ui::rectOf(bar.object()).set({.5f, 0}, {.5f, 0}, {.5f, 0}, {0, -LRoffset::kSlide}, kBarSize);
  ui::Image& edge = b.image(bar.object(), "Edge", {0, kBarSize.y / 2 - 3}, {kBarSize.x, 6}, kNeon);
  edge.raycastTarget = false;
  ui::Button& effects = labelledButton(b, bar.object(), "OpenVib", {-230, 0}, {420, 130}, "Set_Effect", kTrack);
  ui::Button& close = labelledButton(b, bar.object(), "Close", {230, 0}, {420, 130}, "Common_Back", kTrack);

  // Child 1: the content, at rest LRoffset::kContentX to the right of the middle, so the dialog
  // inside it sits centred.
  SceneObject& content = b.element(root, "Content", {LRoffset::kContentX, 100}, kDialogSize);
  ui::Image& dialog = b.image(content, "Bg", {-LRoffset::kContentX, 0}, kDialogSize, kDusk);
  addGlow(dialog, 10);
  content.setActive(false);

  auto& steering = root.addComponent<LRoffset>();
  buildSteeringControls(b, dialog.object(), steering);
  steering.close = &close;
  steering.openViCloseLr = &effects;
  return steering;
}

}  // namespace scenes::game
