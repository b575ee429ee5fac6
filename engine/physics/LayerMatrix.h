#pragma once
// Which of the 32 collider layers interact. Symmetric; every pair interacts until told not to.
#include <array>
#include <cstdint>

namespace engine::physics {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

  // Layers outside 0..31 are ignored (set) or never interact (query).
  void set(int a, int b, bool interact) {
    if (!valid(a) || !valid(b)) return;
    if (interact) {
      rows_[a] |= bit(b);
      rows_[b] |= bit(a);
    } else {
      rows_[a] &= ~bit(b);
      rows_[b] &= ~bit(a);
    }
  }

  [[nodiscard]] bool interact(int a, int b) const {
    return valid(a) && valid(b) && (rows_[a] & bit(b)) != 0;
  }

  [[nodiscard]] static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  static std::uint32_t bit(int layer) { return std::uint32_t{1} << layer; }

  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace engine::physics
