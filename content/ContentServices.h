#pragma once
// The engine services the content reaches through its World: built-in resources (found, or
// made from the build's content folders and the settings) and the loader of assets by address
// (found only: the boot or a test installs it; without one, built-in songs fail to load).
namespace engine {
class AssetsByAddress;
class Resources;
class World;
}  // namespace engine

class ContentServices {
 public:
  ContentServices() = delete;
  [[nodiscard]] static engine::Resources& ResourcesOf(engine::World& world);
  [[nodiscard]] static engine::AssetsByAddress* AddressesOf(engine::World& world);
};
