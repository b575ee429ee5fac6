#pragma once
// A list of song rows on the result screen. When the screen is left (EventEnum::CloseResult) the
// active rows slide out one after another; OnBtnClick(true) stops that, stacks the active rows
// under `content` from the top and slides them in one after another, sizing the content to
// them and scrolling back to the top.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class SceneObject;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine

class LittleItem;

class ResultContentAnim : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kRowHeight = 70;
  static constexpr float kTopGap = 35;

  engine::Ref<engine::SceneObject> content;
  float animTime = 0.2f;
  float delayTime = 0.05f;
  std::vector<engine::Ref<LittleItem>> littleItemList;
  engine::Ref<engine::ui::RectTransform> contentRectTransform;
  engine::Ref<engine::ui::ScrollRect> ScrollRect;

  void OnClose(const EventPayload& payload);
  void OnBtnClick(bool value);
  void AddEvent() override;
  void RemoveEvent() override;

  [[nodiscard]] float Litlen() const { return litlen; }

 protected:
  void onCreate() override { AddEvent(); }
  void onStart() override;
  void onDestroy() override { RemoveEvent(); }

 private:
  std::vector<engine::Tween> tweenList;
  float litlen = 0;
};
