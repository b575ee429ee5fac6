/*
 * Resolves the label once at start and writes the configured version; without any text it logs a
 * warning and stops.
 */
#include "core/ui/SetVersionText.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "platform/AppConfig.h"

void SetVersionText::onStart() {
  if (!tex) tex = getComponent<engine::ui::Text>();
  engine::ui::Text* label = tex.get();
  if (!label) {
    engine::log::warn("ui", "{}: version label without a text", object().name());
    return;
  }
  label->setText(Quenor::AppConfig::VERSION());
}
