#pragma once
// A core World whose loader by address reads a small catalogue of files in a temp folder:
// local car models and roads, a probe asset, and a remote group ("pack") served over loopback
// by the in-process content server, which records what it is asked for. install() puts the loader (and
// an HTTP client) into the World as services, as the boot does.
#include "engine/assets/AssetsByAddress.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "support/CoreFixture.h"
#include "support/TempDir.h"
#include "tools/content_server/ContentServer.h"
#include "support/PumpUntil.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace core_testing {

class AssetWorldFixture : public CoreFixture {
 protected:
  AssetWorldFixture() {
    local_ = dir_.path() / "local";
    served_ = dir_.path() / "served";
    write(local_ / "Car/car_3.json", R"({"name": "car_3"})");
    write(local_ / "Car/car_4.json", R"({"name": "car_4"})");
    write(local_ / "Road/coast.json", R"({"name": "coast"})");
    write(local_ / "Road/canyon.json", R"({"name": "canyon"})");
    write(local_ / "Probe/US.txt", "US");
    write(served_ / "pack/car_5.json", std::string(3 * 1024 * 1024 / 2, ' ') + R"({"name": "car_5"})");
    write(served_ / "pack/car_6.json", R"({"name": "car_6"})");
    server_ = std::make_unique<content_server::ContentServer>(content_server::Options{.root = served_});
    EXPECT_TRUE(server_->start());
    world().setDataDir(dir_.path() / "data");
  }
  ~AssetWorldFixture() override {
    quit();
    server_->stop();
  }

  static void write(const std::filesystem::path& file, std::string_view text) {
    ASSERT_TRUE(engine::files::writeAtomic(file, text)) << file;
  }

  [[nodiscard]] std::string baseUrl() const { return server_->baseUrl(); }
  // Requests the server has answered.
  [[nodiscard]] size_t served() const { return server_->requests().size(); }

  nlohmann::json catalogue(const std::string& version = "1") const {
    const auto remoteSize = engine::files::size(served_ / "pack/car_5.json").value_or(0);
    return {{"version", version},
            {"groups", {{"pack", {{"baseUrl", baseUrl() + "/pack"}}}}},
            {"entries",
             {{{"address", "Assets/_A/Car/car_3.prefab"}, {"file", "Car/car_3.json"}, {"labels", {"Car"}}},
              {{"address", "Assets/_A/Car/car_4.prefab"}, {"file", "Car/car_4.json"}, {"labels", {"Car"}}},
              {{"address", "Assets/_A/Car/car_7.prefab"}, {"file", "Car/car_7.json"}, {"labels", {"Car"}}},
              {{"address", "Assets/_A/Road/coast.json"}, {"file", "Road/coast.json"}, {"labels", {"Road", "Day"}}},
              {{"address", "Assets/_A/Road/canyon.json"}, {"file", "Road/canyon.json"}, {"labels", {"Road"}}},
              {{"address", "Assets/_A/Probe/US.txt"}, {"file", "Probe/US.txt"}, {"labels", {"US"}}},
              {{"address", "Assets/_A/Car/car_8.prefab"},
               {"file", "car_5.json"},
               {"group", "pack"},
               {"labels", {"Batch"}},
               {"size", remoteSize}},
              {{"address", "Assets/_A/Car/car_9.prefab"},
               {"file", "car_6.json"},
               {"group", "pack"},
               {"labels", {"Batch"}},
               {"size", 17}}}}};
  }

  // The loader over `json`; catalogueUrl, when given, is checked for updates.
  engine::AssetsByAddress& install(const nlohmann::json& json, std::string catalogueUrl = {}) {
    auto& http = world().addService<engine::HttpClient>(world().mainThread());
    engine::AssetsByAddress::Options options;
    options.localRoot = local_;
    options.catalogueUrl = std::move(catalogueUrl);
    return world().addService<engine::AssetsByAddress>(world(), *engine::AssetCatalogue::fromJson(json, "test"),
                                                       options, &http);
  }
  engine::AssetsByAddress& loader() { return *world().service<engine::AssetsByAddress>(); }

  // Frames until `done` holds; HTTP answers need real time.
  template <class Condition>
  bool framesUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return testing_support::pumpUntil([this] { frame(); }, done, limit);
  }

  testing_support::TempDir dir_;
  std::filesystem::path local_, served_;

 private:
  std::unique_ptr<content_server::ContentServer> server_;
};

}  // namespace core_testing
