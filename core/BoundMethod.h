#pragma once
// A method of a live object, called with Args. The event bus's listeners and the managers'
// callback lists hold these.
//
// Two bound methods are equal when they name the same object and the same method, however they
// were built, so a component unsubscribes with a freshly built value:
//   EventCenter::AddListener(EventEnum::ZChange, {this, &BlockCollision::OnZChange});
//   EventCenter::RemoveListener(EventEnum::ZChange, {this, &BlockCollision::OnZChange});
// The object is tracked weakly (engine::Ref): once it is destroyed (or, for a component, once
// destroy() has been called) the bound method is dead and is never called again. Identity
// follows the object's lifetime, not its address, so a new object at a dead one's address never
// matches the dead one's entries.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>

namespace core {

template <class... Args>
class BoundMethod {
 public:
  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  BoundMethod(C* target, void (B::*method)(Args...))
      : anchor_(target ? target->anchor() : std::weak_ptr<const void>{}),
        methodType_(&typeid(method)),
        method_(std::make_shared<Method<B>>(method)),
        sameMethod_(&sameMethod<B>),
        call_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {
    if constexpr (std::derived_from<C, engine::Component>) {
      destroying_ = [target] { return target->isDestroying(); };
    }
  }

  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  BoundMethod(const engine::Ref<C>& target, void (B::*method)(Args...)) : BoundMethod(target.get(), method) {}

  // The target still exists and, for a component, has not been asked to go.
  [[nodiscard]] bool alive() const {
    if (anchor_.expired()) return false;
    return !destroying_ || !destroying_();
  }

  // Calls the method when the target is alive; a dead one does nothing.
  void operator()(Args... args) const {
    if (alive()) call_(std::forward<Args>(args)...);
  }

  friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
    const bool sameTarget = !a.anchor_.owner_before(b.anchor_) && !b.anchor_.owner_before(a.anchor_);
    return sameTarget && *a.methodType_ == *b.methodType_ && a.sameMethod_(a.method_.get(), b.method_.get());
  }

 private:
  template <class B>
  using Method = void (B::*)(Args...);

  template <class B>
  static bool sameMethod(const void* a, const void* b) {
    return *static_cast<const Method<B>*>(a) == *static_cast<const Method<B>*>(b);
  }

  std::weak_ptr<const void> anchor_;
  const std::type_info* methodType_;
  std::shared_ptr<const void> method_;
  bool (*sameMethod_)(const void*, const void*);
  std::function<void(Args...)> call_;
  std::function<bool()> destroying_;
};

}  // namespace core
