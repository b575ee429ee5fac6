#pragma once
// A copy of a short list of refs (an object's components or children), taken before running
// callbacks that may reshape the list. Activation runs for every object a pool brings back,
// so short lists are kept inline instead of on the heap.
#include "engine/scene/Ref.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RefSnapshot {
 public:
  static constexpr std::size_t kInline = 8;

  // Copies `count` refs, the i-th to `at(i)`.
  template <class At>
  RefSnapshot(std::size_t count, At&& at) : count_(count) {
    if (count_ > kInline) {
      spilled_.reserve(count_);
      for (std::size_t i = 0; i < count_; ++i) spilled_.emplace_back(at(i));
    } else {
      for (std::size_t i = 0; i < count_; ++i) inline_[i] = Ref<T>(at(i));
    }
  }

  const Ref<T>* begin() const { return count_ > kInline ? spilled_.data() : inline_.data(); }
  const Ref<T>* end() const { return begin() + count_; }

 private:
  std::size_t count_;
  std::array<Ref<T>, kInline> inline_;
  std::vector<Ref<T>> spilled_;
};

}  // namespace engine
