#pragma once
// The engine's two asset loaders as the game reaches them: World services, found when the boot
// (or a test) installed them, otherwise made on first use from the build's content folders and
// the settings:
//   built-in resources   roots from "resources.roots", else engine::defaultResourceRoots();
//   assets by address    the built-in catalogue (engine::defaultCatalogueFile()), its files
//                        under engine::defaultCatalogueRoot(), the "assets.*" settings, and the
//                        World's HttpClient (made when missing) for remote groups.
// Main thread only.
namespace engine {
class AssetsByAddress;
class HttpClient;
class Resources;
class World;
}  // namespace engine

namespace Vantor {

class AssetServices {
 public:
  AssetServices() = delete;

  static engine::Resources& ResourcesOf(engine::World& world);
  static engine::AssetsByAddress& AddressesOf(engine::World& world);
  static engine::HttpClient& HttpOf(engine::World& world);

  // The same for the current World (core/GameContext.h); nullptr (logged) without one.
  [[nodiscard]] static engine::Resources* Resources();
  [[nodiscard]] static engine::AssetsByAddress* Addresses();
};

}  // namespace Vantor
