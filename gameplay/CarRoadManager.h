#pragma once
// The level road's mesh and its tunnels, built once on the manager's first frame. The road
// piece is bent along the level road up to 1,200 beyond the level end (capped at the road's
// end) in 50 copies. Up to five tunnels follow at 15-second steps of travel (the first 15 s
// in); the first that does not fit on the road or starts past the level end stops the row.
#include "core/IAREvent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace engine {
class Spline;
class SplineMeshGenerator;
class SplinePath;
}  // namespace engine

class CarRoadManager : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kRoadBeyondEnd = 1200;
  static constexpr int kRoadCopies = 50;
  static constexpr int kTunnelAttempts = 5;
  static constexpr float kTunnelStep = 15;  // seconds of travel added per tunnel built
  static constexpr int kTunnelLayer = 15;
  static constexpr int kTunnelSampleRate = 50;
  static constexpr int kTunnelCopies = 2;

  [[nodiscard]] static CarRoadManager* Instance() { return instance.get(); }

  // The end percent of the road mesh: 1,200 beyond the level end, at most the road's end.
  [[nodiscard]] static double RoadClipEnd(double roadLength, float levelEnd);
  // Road distance where a tunnel begins after `seconds` of travel at `speed`.
  [[nodiscard]] static float TunnelStart(float speed, float seconds) { return speed * seconds + 20; }

  // The road hears nothing on the bus; the pair is kept so every run manager subscribes and
  // unsubscribes the same way.
  void AddEvent() override {}
  void RemoveEvent() override {}

  // --- scene references ------------------------------------------------------------------------
  engine::Ref<engine::SplinePath> spline_Computer;  // the level road, added at start
  engine::Ref<engine::SplineMeshGenerator> spline_Mesh;
  std::shared_ptr<const engine::MeshData> mesh_map;  // one road piece
  std::shared_ptr<engine::render::Material> map_mat1;
  std::shared_ptr<engine::render::Material> map_mat2;
  engine::Ref<engine::SceneObject> role;
  float duration = 15;
  float tunnel_len = 200;
  int sample_num = 6;
  std::shared_ptr<const engine::MeshData> mesh_tunnel;  // one tunnel piece
  std::shared_ptr<engine::render::Material> mat_tunnel;
  float scaleNum = 0.3f;
  float offsetY = -0.22f;

  // The tunnels built, in order along the road.
  std::vector<engine::Ref<engine::SceneObject>> tunnels;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void buildRoad(const engine::Spline& road, float levelEnd);
  void buildTunnels(const engine::Spline& road, float levelEnd);
  void buildTunnel(const engine::Spline& road, float start);

  static inline engine::Ref<CarRoadManager> instance;
};
