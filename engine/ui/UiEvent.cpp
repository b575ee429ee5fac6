/*
 * Logs a throwing UI callback with as much about its owner as can be told: type and object name,
 * type alone, or neither.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

namespace engine::ui {

void reportUiCallbackThrow(const Tracked* owner, const char* what) {
  const std::string reason = what ? std::string(what) : std::string("an unknown exception");
  // A null owner casts to null as well, and so reaches the last branch.
  if (const auto* component = dynamic_cast<const Component*>(owner)) {
    log::error("ui", "a UI callback of {} on '{}' threw: {}", typeNameOf(*component), component->object().name(),
               reason);
  } else if (owner) {
    log::error("ui", "a UI callback of {} threw: {}", typeNameOf(*owner), reason);
  } else {
    log::error("ui", "a UI callback without an owner threw: {}", reason);
  }
}

}  // namespace engine::ui
