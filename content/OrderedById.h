#pragma once
// A dictionary keyed by song id that remembers the order in which ids were added: the catalogue
// and the per-song address records are walked in catalogue order.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V>
class OrderedById {
 public:
  // Adds `value` under `id`; false (nothing changes) when the id is already present.
  bool add(std::string id, V value) {
    if (index_.contains(id)) return false;
    index_.emplace(id, entries_.size());
    entries_.emplace_back(std::move(id), std::move(value));
    return true;
  }

  [[nodiscard]] bool contains(std::string_view id) const { return index_.find(id) != index_.end(); }
  // The value under `id`, or nullptr.
  [[nodiscard]] const V* find(std::string_view id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  [[nodiscard]] V* find(std::string_view id) {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  [[nodiscard]] size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  // (id, value) pairs in the order they were added.
  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }

 private:
  std::vector<std::pair<std::string, V>> entries_;
  std::map<std::string, size_t, std::less<>> index_;
};
