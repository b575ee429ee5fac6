#pragma once
// A stored reference to an asset by address (what a scene or template field holds).
#include <compare>
#include <string>

namespace Vantor {

struct AssetReference {
  std::string address;

  [[nodiscard]] const std::string& RuntimeKey() const { return address; }
  friend auto operator<=>(const AssetReference&, const AssetReference&) = default;
};

}  // namespace Vantor
