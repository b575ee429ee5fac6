#include "core/ui/SetVersionText.h"

#include "core/ui/AppVersion.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

void SetVersionText::onStart() {
  if (!tex) tex = getComponent<engine::ui::Text>();
  engine::ui::Text* label = tex.get();
  if (!label) {
    engine::log::warn("ui", "{}: version label without a text", object().name());
    return;
  }
  const AppVersion* source = world().service<AppVersion>();
  if (!source || !source->HasReader()) {
    engine::log::warn("ui", "{}: no application version to show", object().name());
    label->setText("");
    return;
  }
  label->setText(source->Version());
}
