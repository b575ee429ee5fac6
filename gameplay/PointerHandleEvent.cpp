/*
 * Passes UI pointer events on to listener chains and remembers in two flags whether a press or a
 * drag is under way. Losing focus or being disabled leads to Interrupt, which reads those flags to
 * report what was cut off.
 */
#include "gameplay/PointerHandleEvent.h"

void PointerHandleEvent::OnPointerDown(engine::ui::PointerEventData& data) {
  // Set before the listeners run, so they already see the new state.
  TriggerDown = true;
  OnDown.invoke(data);
}

void PointerHandleEvent::OnPointerUp(engine::ui::PointerEventData& data) {
  TriggerDown = false;
  OnUp.invoke(data);
}

void PointerHandleEvent::OnPointerEnter(engine::ui::PointerEventData& data) { OnEnter.invoke(data); }

void PointerHandleEvent::OnPointerExit(engine::ui::PointerEventData& data) { OnExit.invoke(data); }

void PointerHandleEvent::OnBeginDrag(engine::ui::PointerEventData& data) {
  TriggerDrag = true;
  OnBeginDragEvent.invoke(data);
}

void PointerHandleEvent::OnEndDrag(engine::ui::PointerEventData& data) {
  TriggerDrag = false;
  OnEndDragEvent.invoke(data);
}

void PointerHandleEvent::OnDrag(engine::ui::PointerEventData& data) { OnDragEvent.invoke(data); }

// This drops the interrupt listeners too, after which Interrupt leaves the flags as they are.
void PointerHandleEvent::RemoveAllEvent() {
  RemoveAllOnDownEvent();
  RemoveAllOnUpEvent();
  RemoveAllOnEnterEvent();
  RemoveAllOnExitEvent();
  RemoveAllOnBeginDragEvent();
  RemoveAllOnEndDragEvent();
  RemoveAllOnDragEvent();
  RemoveAllOnInterruptEvent();
}

void PointerHandleEvent::Interrupt() {
  // With no interrupt listener the flags stay: nobody needs to hear the gesture was cut off.
  if (TriggerDown && OnInterrupt.listenerCount() > 0) {
    OnInterrupt.invoke(PointerInterruptType::InterruptDown);
    TriggerDown = false;
  }
  // Tested apart from the press: a drag with the button still down reports InterruptDown first,
  // then InterruptDrag.
  if (TriggerDrag && OnInterrupt.listenerCount() > 0) {
    OnInterrupt.invoke(PointerInterruptType::InterruptDrag);
    TriggerDrag = false;
  }
}

void PointerHandleEvent::onApplicationFocus(bool focused) {
  if (!focused) Interrupt();
}
