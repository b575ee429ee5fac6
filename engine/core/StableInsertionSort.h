#pragma once
// std::stable_sort's order without its buffer, for the short lists a frame sorts (the hits under
// a pointer, the canvases to draw): std::stable_sort takes a heap buffer for any list of one
// element or more, and a frame must not allocate. Quadratic, so only for lists of a few dozen.
#include <iterator>
#include <utility>

namespace engine {

template <class Iterator, class Less>
void stableInsertionSort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator i = std::next(first); i != last; ++i) {
    for (Iterator j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
  }
}

}  // namespace engine
