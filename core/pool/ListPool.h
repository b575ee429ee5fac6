#pragma once
// Reusable lists for per-rebuild scratch work (the outline text effect): take one, fill it,
// give it back. The stack lives for the process; main thread only.
#include <memory>
#include <stdexcept>
#include <vector>

namespace Vantor {

template <class T>
class ListPool {
 public:
  using List = std::unique_ptr<std::vector<T>>;

  ListPool() = delete;

  // A pooled list, emptied, with room for `capacity` when it is positive; or a new one.
  [[nodiscard]] static List Get(int capacity = 0) {
    List list;
    if (stack().empty()) {
      list = std::make_unique<std::vector<T>>();
    } else {
      list = std::move(stack().back());
      stack().pop_back();
      list->clear();
    }
    if (capacity > 0) list->reserve(static_cast<size_t>(capacity));
    return list;
  }

  // Empties the list and keeps it for the next Get. A null list is a caller's bug.
  static void Release(List element) {
    if (!element) throw std::invalid_argument("element");
    element->clear();
    stack().push_back(std::move(element));
  }

  [[nodiscard]] static size_t CountInStack() { return stack().size(); }

 private:
  static std::vector<List>& stack() {
    static std::vector<List> s_Stack;
    return s_Stack;
  }
};

}  // namespace Vantor
