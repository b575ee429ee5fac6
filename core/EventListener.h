#pragma once
// One listener of the event bus: a method of a live object, called with the payload.
//
// Two listeners are equal when they name the same object and the same method, however they
// were built, so a component unsubscribes with a freshly built value:
//   EventCenter::AddListener(EventEnum::ZChange, {this, &BlockCollision::OnZChange});
//   EventCenter::RemoveListener(EventEnum::ZChange, {this, &BlockCollision::OnZChange});
// The object is tracked weakly (engine::Ref): once it is destroyed (or, for a component, once
// destroy() has been called) the listener is dead and is never called again. Identity follows
// the object's lifetime, not its address, so a new object at a dead one's address never
// matches the dead one's listeners.
#include "core/EventPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>

class EventListener {
 public:
  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  EventListener(C* target, void (B::*method)(const EventPayload&))
      : anchor_(target ? target->anchor() : std::weak_ptr<const void>{}),
        methodType_(&typeid(method)),
        method_(std::make_shared<Method<B>>(method)),
        sameMethod_(&sameMethod<B>),
        call_([target, method](const EventPayload& payload) { (target->*method)(payload); }) {
    if constexpr (std::derived_from<C, engine::Component>) {
      destroying_ = [target] { return target->isDestroying(); };
    }
  }

  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  EventListener(const engine::Ref<C>& target, void (B::*method)(const EventPayload&))
      : EventListener(target.get(), method) {}

  // The target still exists and, for a component, has not been asked to go.
  [[nodiscard]] bool alive() const {
    if (anchor_.expired()) return false;
    return !destroying_ || !destroying_();
  }

  // Calls the method when the target is alive; a dead listener does nothing.
  void operator()(const EventPayload& payload) const {
    if (alive()) call_(payload);
  }

  friend bool operator==(const EventListener& a, const EventListener& b) {
    const bool sameTarget = !a.anchor_.owner_before(b.anchor_) && !b.anchor_.owner_before(a.anchor_);
    return sameTarget && *a.methodType_ == *b.methodType_ && a.sameMethod_(a.method_.get(), b.method_.get());
  }

 private:
  template <class B>
  using Method = void (B::*)(const EventPayload&);

  template <class B>
  static bool sameMethod(const void* a, const void* b) {
    return *static_cast<const Method<B>*>(a) == *static_cast<const Method<B>*>(b);
  }

  std::weak_ptr<const void> anchor_;
  const std::type_info* methodType_;
  std::shared_ptr<const void> method_;
  bool (*sameMethod_)(const void*, const void*);
  std::function<void(const EventPayload&)> call_;
  std::function<bool()> destroying_;
};
