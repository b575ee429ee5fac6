#pragma once
// Relays the pointer events of a UI area to handler chains, so gameplay code (the car's
// steering) can listen to a touch area without being a UI component itself. When the app
// loses focus or the area is disabled mid-gesture, OnInterrupt tells the listeners which
// gesture was cut off.
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

enum class PointerInterruptType { InterruptDown = 0, InterruptDrag = 1 };

class PointerHandleEvent : public engine::Behaviour,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler,
                           public engine::ui::PointerEnterHandler,
                           public engine::ui::PointerExitHandler,
                           public engine::ui::BeginDragHandler,
                           public engine::ui::EndDragHandler,
                           public engine::ui::DragHandler {
 public:
  using PointerChain = engine::ui::UiEvent<engine::ui::PointerEventData&>;

  PointerChain OnDown;
  PointerChain OnUp;
  PointerChain OnEnter;
  PointerChain OnExit;
  PointerChain OnBeginDragEvent;
  PointerChain OnEndDragEvent;
  PointerChain OnDragEvent;
  engine::ui::UiEvent<PointerInterruptType> OnInterrupt;

  bool TriggerDown = false;
  bool TriggerDrag = false;

  virtual void OnPointerDown(engine::ui::PointerEventData& data);
  virtual void OnPointerUp(engine::ui::PointerEventData& data);
  virtual void OnPointerEnter(engine::ui::PointerEventData& data);
  virtual void OnPointerExit(engine::ui::PointerEventData& data);
  virtual void OnBeginDrag(engine::ui::PointerEventData& data);
  virtual void OnEndDrag(engine::ui::PointerEventData& data);
  virtual void OnDrag(engine::ui::PointerEventData& data);

  void RemoveAllOnDownEvent() { OnDown.removeAllListeners(); }
  void RemoveAllOnUpEvent() { OnUp.removeAllListeners(); }
  void RemoveAllOnEnterEvent() { OnEnter.removeAllListeners(); }
  void RemoveAllOnExitEvent() { OnExit.removeAllListeners(); }
  void RemoveAllOnBeginDragEvent() { OnBeginDragEvent.removeAllListeners(); }
  void RemoveAllOnEndDragEvent() { OnEndDragEvent.removeAllListeners(); }
  void RemoveAllOnDragEvent() { OnDragEvent.removeAllListeners(); }
  void RemoveAllOnInterruptEvent() { OnInterrupt.removeAllListeners(); }
  void RemoveAllEvent();

  // Tells the listeners of a gesture in progress that it ended without its up/end event.
  void Interrupt();

  // engine::ui handlers
  void onPointerDown(engine::ui::PointerEventData& data) override { OnPointerDown(data); }
  void onPointerUp(engine::ui::PointerEventData& data) override { OnPointerUp(data); }
  void onPointerEnter(engine::ui::PointerEventData& data) override { OnPointerEnter(data); }
  void onPointerExit(engine::ui::PointerEventData& data) override { OnPointerExit(data); }
  void onBeginDrag(engine::ui::PointerEventData& data) override { OnBeginDrag(data); }
  void onEndDrag(engine::ui::PointerEventData& data) override { OnEndDrag(data); }
  void onDrag(engine::ui::PointerEventData& data) override { OnDrag(data); }

 protected:
  void onApplicationFocus(bool focused) override;
  void onDisable() override { Interrupt(); }
};
