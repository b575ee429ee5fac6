/*
 * Bends a road piece and a row of tunnel pieces along the level spline, all within onStart. The
 * road goes on this object and is clipped past the level end; each tunnel is a new object with its
 * own short spline sampled from the road. Both describe their piece through pieceChannel, and both
 * set path, materials and channel before calling rebuild, which needs them in place. The member
 * duration carries the travel time from one tunnel to the next.
 */
#include "gameplay/CarRoadManager.h"

#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineMeshGenerator.h"
#include "engine/spline/SplinePath.h"
#include "gameplay/SplineExtension.h"

#include <algorithm>

namespace {

// The pieces are modelled z-up with y along the road; this turns them into the road's frame.
constexpr glm::vec3 kPieceRotation{-90, 0, 180};
constexpr float kRoadScale = 2.2f;
constexpr glm::vec2 kRoadOffset{0, -0.2f};

engine::SplineMeshChannel pieceChannel(const char* name, std::shared_ptr<const engine::MeshData> piece, float scale,
                                       glm::vec2 offset, int count) {
  engine::SplineMeshChannel channel;
  channel.name = name;
  channel.piece = std::move(piece);
  channel.rotation = kPieceRotation;
  channel.scale = glm::vec3(scale);
  channel.offset = offset;
  channel.autoCount = false;
  channel.count = count;
  return channel;
}

}  // namespace

double CarRoadManager::RoadClipEnd(double roadLength, float levelEnd) {
  if (roadLength <= 0) return 1.0;
  // A road of 4000 with the level ending at 2000 gives 3200 / 4000 = 0.8; a road of 3000 would
  // give more than 1 and is capped. The check above keeps a zero length out of the division.
  return std::min(1.0, (static_cast<double>(levelEnd) + kRoadBeyondEnd) / roadLength);
}

void CarRoadManager::onCreate() {
  instance = this;
  AddEvent();
}

void CarRoadManager::onDestroy() {
  RemoveEvent();
  // Another manager may have taken over the static reference since, so only its current holder
  // clears it.
  if (instance.get() == this) instance.reset();
}

void CarRoadManager::onStart() {
  const ConfigCenter* config = ConfigCenter::Instance();
  const engine::Spline* road = SplineExtension::LevelRoad();
  if (!config || !road) {
    engine::log::warn("road", "no level road: the run has no road mesh and no tunnels");
    return;
  }
  buildRoad(*road, config->level_end_len);
  buildTunnels(*road, config->level_end_len);
}

void CarRoadManager::buildRoad(const engine::Spline& road, float levelEnd) {
  auto& path = object().addComponent<engine::SplinePath>(road);
  spline_Computer = path;
  auto& generator = object().addComponent<engine::SplineMeshGenerator>();
  spline_Mesh = generator;
  generator.path = path;
  generator.builder.setClip({0.0, RoadClipEnd(road.length(), levelEnd)});
  generator.materials[0] = map_mat1;
  generator.materials[1] = map_mat2;
  generator.builder.addChannel(pieceChannel("def", mesh_map, kRoadScale, kRoadOffset, kRoadCopies));
  generator.rebuild();
}

void CarRoadManager::buildTunnels(const engine::Spline& road, float levelEnd) {
  const PlayerCenter* player = PlayerCenter::Instance();
  const float speed = player ? player->playerSpeed : 50.0f;
  const double length = road.length();
  for (int attempt = 0; attempt < kTunnelAttempts; ++attempt) {
    // At speed 50 the tunnels begin at 770, 1520, 2270 and so on, 50 * 15 = 750 apart.
    const float start = TunnelStart(speed, duration);
    // Without a tunnel the travel time stays put, so every later attempt fails the same way.
    if (length < start + tunnel_len || start > levelEnd) break;
    buildTunnel(road, start);
    duration += kTunnelStep;
  }
}

void CarRoadManager::buildTunnel(const engine::Spline& road, float start) {
  // At least two points, since the spacing below divides by count - 1. Six samples over 200 lie 40
  // apart: a tunnel starting at 770 gets 770, 810 and so on up to 970, both ends included.
  const int count = std::max(2, sample_num);
  std::vector<engine::SplinePoint> points;
  points.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const float along = start + tunnel_len * static_cast<float>(k) / static_cast<float>(count - 1);
    engine::SplinePoint point;
    point.position = SplineExtension::EvaluateByDistance(road, along).position;
    point.tangent = glm::vec3(0);
    point.normal = {0, 1, 0};
    point.size = 1;
    point.color = engine::Color{1, 1, 1, 1};
    points.push_back(point);
  }
  engine::SceneObject& tunnel = world().createObject("tunnel");
  tunnel.setLayer(kTunnelLayer);
  // The samples are positions taken from the road, not offsets from the new tunnel object, hence
  // the World point space.
  auto& path = tunnel.addComponent<engine::SplinePath>(
      engine::Spline(std::move(points), engine::SplineType::BSpline, false, kTunnelSampleRate),
      engine::SplinePath::PointSpace::World);
  auto& generator = tunnel.addComponent<engine::SplineMeshGenerator>();
  generator.path = path;
  generator.materials[0] = mat_tunnel;
  generator.materials[1] = mat_tunnel;
  generator.builder.addChannel(pieceChannel("tunnel", mesh_tunnel, scaleNum, {0, offsetY}, kTunnelCopies));
  generator.rebuild();
  tunnels.emplace_back(tunnel);
}
