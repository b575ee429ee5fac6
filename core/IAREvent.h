#pragma once
// A component that listens on the event bus: AddEvent() from its creation handler subscribes
// its handlers, RemoveEvent() from its destruction handler unsubscribes the same ones (built
// afresh; equal listeners match, see EventListener).
class IAREvent {
 public:
  virtual ~IAREvent() = default;
  virtual void AddEvent() = 0;
  virtual void RemoveEvent() = 0;

 protected:
  IAREvent() = default;
  IAREvent(const IAREvent&) = default;
  IAREvent& operator=(const IAREvent&) = default;
};
