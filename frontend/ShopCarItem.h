#pragma once
// The car shop's card grid: built once from the "Cars" table (one card per car and a last
// coming-soon card), the cards popping in one after another when the shop opens and shrinking
// away from the last one when it closes.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

#include <string_view>

class ShopCarItem : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/carItem";
  static constexpr float kCardSeconds = 0.1f;
  static constexpr float kStaggerSeconds = 0.2f;

  // When card k of `count` starts popping in, and when it starts shrinking away.
  [[nodiscard]] static float OpenStart(int k, int count);
  [[nodiscard]] static float CloseStart(int k, int count);

  void AddEvent() override;
  void RemoveEvent() override;
  void CreateCard(int index, bool isLast);
  void OnOpen(const EventPayload& obj);
  void OnClose(const EventPayload& obj);

 protected:
  void onCreate() override;
  void onDestroy() override { RemoveEvent(); }

 private:
  engine::Tween sequence_;
};
