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
//
// Pooled objects subscribe and unsubscribe every time they come and go, so building, copying
// and calling one never allocates: the method pointer is kept inline and called through a plain
// function pointer.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>

namespace core {

template <class... Args>
class BoundMethod {
 public:
  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  BoundMethod(C* target, void (B::*method)(Args...))
      : anchor_(target ? target->anchor() : std::weak_ptr<const void>{}),
        target_(static_cast<B*>(target)),
        methodType_(&typeid(method)),
        method_(store(method)),
        call_(&callAs<B>),
        sameMethod_(&sameMethod<B>) {
    if constexpr (std::derived_from<C, engine::Component>) component_ = target;
  }

  template <class C, class B>
    requires std::derived_from<C, B> && std::derived_from<C, engine::Tracked>
  BoundMethod(const engine::Ref<C>& target, void (B::*method)(Args...)) : BoundMethod(target.get(), method) {}

  // The target still exists and, for a component, has not been asked to go.
  [[nodiscard]] bool alive() const {
    if (anchor_.expired()) return false;
    return !component_ || !component_->isDestroying();
  }

  // Calls the method when the target is alive; a dead one does nothing. Nothing of this value
  // is read once the method runs, so a list holding it may grow (and move it) under the call.
  void operator()(Args... args) const {
    if (alive()) call_(target_, method_, std::forward<Args>(args)...);
  }

  friend bool operator==(const BoundMethod& a, const BoundMethod& b) {
    const bool sameTarget = !a.anchor_.owner_before(b.anchor_) && !b.anchor_.owner_before(a.anchor_);
    return sameTarget && *a.methodType_ == *b.methodType_ && a.sameMethod_(a.method_, b.method_);
  }

 private:
  template <class B>
  using Method = void (B::*)(Args...);
  // Room for any method pointer (two words on the ABIs we build for).
  using MethodBytes = std::array<std::byte, 2 * sizeof(void*)>;

  template <class B>
  static MethodBytes store(Method<B> method) {
    static_assert(sizeof(Method<B>) <= sizeof(MethodBytes));
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(method));
    return bytes;
  }

  template <class B>
  static Method<B> load(const MethodBytes& bytes) {
    Method<B> method;
    std::memcpy(&method, bytes.data(), sizeof(method));
    return method;
  }

  template <class B>
  static void callAs(void* target, MethodBytes bytes, Args... args) {
    (static_cast<B*>(target)->*load<B>(bytes))(std::forward<Args>(args)...);
  }

  template <class B>
  static bool sameMethod(const MethodBytes& a, const MethodBytes& b) {
    return load<B>(a) == load<B>(b);
  }

  std::weak_ptr<const void> anchor_;
  void* target_;
  const engine::Component* component_ = nullptr;  // set when the target is a component
  const std::type_info* methodType_;
  MethodBytes method_;
  void (*call_)(void*, MethodBytes, Args...);
  bool (*sameMethod_)(const MethodBytes&, const MethodBytes&);
};

}  // namespace core
