#pragma once
// Weak handles to scene objects and components. A Ref reads as null once its target has been
// destroyed (at the end of the frame in which destroy() was called), so game code never holds
// a dangling pointer to something in a scene. Main thread only.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The anchor dies with the target.
class Tracked {
 public:
  Tracked() : anchor_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<const void> anchor() const { return anchor_; }

 protected:
  // Called when destruction takes effect; every Ref to this reads null from now on.
  void expireRefs() { anchor_.reset(); }

 private:
  std::shared_ptr<char> anchor_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), anchor_(target ? target->anchor() : std::weak_ptr<const void>{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return anchor_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  // The same live target (two dead refs compare equal).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  template <class U>
  Ref<U> cast() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> anchor_;
};

}  // namespace engine
