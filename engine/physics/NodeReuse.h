#pragma once
// The colliders of pooled objects register and unregister every time their objects come and
// go, so the id maps that follow them keep the nodes of erased entries and hand them to the
// next inserts instead of freeing and allocating a node each time.
#include <utility>
#include <vector>

namespace engine::physics {

template <class Map>
class NodeReuse {
 public:
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;

  // Adds `key` (not yet in `map`) with `value`.
  void insert(Map& map, const Key& key, Value value) {
    if (spare_.empty()) {
      map.emplace(key, std::move(value));
      return;
    }
    typename Map::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = std::move(value);
    map.insert(std::move(node));
  }

  // Erases `key` from `map`, keeping its node; false when the map has no such key.
  bool erase(Map& map, const Key& key) {
    typename Map::node_type node = map.extract(key);
    if (node.empty()) return false;
    node.mapped() = Value{};  // let go of what the entry held
    spare_.push_back(std::move(node));
    return true;
  }

 private:
  std::vector<typename Map::node_type> spare_;
};

}  // namespace engine::physics
