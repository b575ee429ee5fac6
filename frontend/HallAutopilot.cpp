/*
 * Counts frames while the hall is the active scene, queues one tap when the count reaches the
 * settling time, and passes the scripted input to the sink on each hall frame. Leaving the hall
 * resets the count, so the next visit taps again.
 */
#include "frontend/HallAutopilot.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "frontend/LittleItem.h"
#include "frontend/MusicContent.h"

LittleItem* HallAutopilot::TopRow(const engine::World& world) {
  const MusicContent* list = world.findFirst<MusicContent>();
  if (!list) return nullptr;
  LittleItem* top = nullptr;
  float topY = 0;
  const engine::SceneObject& content = list->object();
  for (size_t i = 0; i < content.childCount(); ++i) {
    engine::SceneObject* cell = content.child(i);
    LittleItem* row = cell->getComponent<LittleItem>();
    if (!row || !row->item || !cell->activeInHierarchy()) continue;
    const float y = engine::ui::rectOf(*cell).anchoredPosition().y;
    // Rows are compared by height because child order need not match screen order; the larger y is
    // higher up.
    if (!top || y > topY) {
      top = row;
      topY = y;
    }
  }
  return top;
}

void HallAutopilot::onUpdate() {
  if (world().activeSceneName() != "Hall") {
    hallFrames_ = 0;
    return;
  }
  if (++hallFrames_ == kSettleFrames) {
    LittleItem* row = TopRow(world());
    engine::ui::Button* play = row ? row->beginBtn.get() : nullptr;
    if (play) {
      const engine::render::Rect rect = engine::ui::rectOf(play->object()).screenRect();
      // A button at x 100 with width 40 is tapped at x 120.
      const glm::vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
      engine::log::info("autopilot", "hall: play {}", row->item->musicId);
      script_.tap(centre);
    } else {
      engine::log::warn("autopilot", "hall: no song row to play");
    }
  }
  if (sink) sink(script_.next());
}
