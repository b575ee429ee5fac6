/*
 * Asks the SDK once at start, then either deactivates its object or wires the tap, adding a Button
 * if none is there.
 */
#include "platform/MoreGameShow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/QuenorSdk.h"

namespace Vantor {

void MoreGameShow::onStart() {
  if (!Quenor::QuenorSdk::HasMoreGame()) {
    object().setActive(false);
    return;
  }
  object().getOrAddComponent<engine::ui::Button>().onClick.addListener(*this, [] { Quenor::QuenorSdk::OpenMoreGame(); });
}

}  // namespace Vantor
