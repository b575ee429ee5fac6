#pragma once
// The pause page: resume the run, or stop it (a loss; the hall when the run had not started).
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

class PuaseUI : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view GameResultName = "GameResult";
  static constexpr float kHudDelay = 0.2f;

  bool isshow = false;
  engine::Ref<engine::ui::Button> stop;
  engine::Ref<engine::ui::Button> resume;
  engine::Ref<engine::ui::RectTransform> text;
  engine::Ref<engine::ui::RectTransform> resumert;

  void OnOpen(const EventPayload& = {});
  void OnClose(const EventPayload& = {});
  void OnStopGame();
  void OnResumeGame();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};
