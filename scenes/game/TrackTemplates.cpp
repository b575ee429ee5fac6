/*
 * Builds the run's surroundings from scaled cubes and generated meshes. registerTrackTemplates
 * stores two building recipes that run when a building is made, while addTrack creates the rest at
 * once: the fog, the road manager with its meshes, the building manager, ridges, floors, backdrop
 * and pylons. The rings and the floors get their children before their component is added. Their
 * roots stand at kGround, so height 0 inside them is the ground.
 */
#include "scenes/game/TrackTemplates.h"

#include "engine/graphics/RenderSystem.h"
#include "engine/render/Primitives.h"
#include "gameplay/BuildingManager.h"
#include "gameplay/CarRoadManager.h"
#include "gameplay/Far.h"
#include "gameplay/MapCreate.h"
#include "gameplay/SecondMapManager.h"
#include "scenes/SceneMaterials.h"
#include "scenes/game/TrackMeshes.h"

namespace scenes::game {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::World;

// Both the road and the tunnel mesh are shaped for this turn; if it differs from the one the
// pieces are drawn with, their tops no longer land at height 0.
constexpr glm::vec3 kModelTurn{-90, 0, 180};  // the road manager's turn of its pieces
constexpr float kGround = -11;                // floors, rings and backdrop stand here

// Building models, z-up with y along the road, in units the managers scale up by about 20:
// 3 across, 4 along, 10 (lit) or 17 (unlit) high at a size factor of 1.
constexpr glm::vec3 kBody{0.1f, 0.2f, 0.5f};

SceneObject& node(SceneObject& parent, const char* name, glm::vec3 position = glm::vec3(0)) {
  SceneObject& obj = parent.world().createObject(name, &parent);
  obj.transform().setLocalPosition(position);
  return obj;
}

// One cube mesh and a small set of materials, shared by the parts built from it, so a new part
// costs a scene object but no new mesh or material.
struct Looks {
  MeshPtr cube = std::make_shared<engine::render::Mesh>(engine::primitives::cube());
  MaterialPtr tower = lit(Color{0.07f, 0.06f, 0.14f, 1});
  MaterialPtr plinth = lit(Color{0.05f, 0.04f, 0.09f, 1});
  MaterialPtr pink = glowing(Color{1.0f, 0.3f, 0.8f, 1}, 0.9f);
  MaterialPtr cyan = glowing(Color{0.2f, 0.85f, 1.0f, 1}, 0.9f);
  MaterialPtr rim = glowing(Color{0.45f, 0.2f, 0.9f, 1}, 0.5f);
  MaterialPtr ridge = lit(Color{0.12f, 0.05f, 0.22f, 1});
};

// Child 0 is the base: a short plinth under the model's origin that the building manager
// stretches downwards when the building stands above the road.
void buildBuilding(SceneObject& root, bool windows, const Looks& l) {
  SceneObject& base = node(root, "base");
  // Centred at -0.025 and 0.05 high, the plinth spans -0.05 to 0. Its top sits on the base's
  // origin, so stretching the base along z moves the bottom and leaves the top in place.
  meshPart(base, "plinth", l.cube, l.plinth, {0, 0, -0.025f}, {kBody.x * 0.7f, kBody.y * 0.7f, 0.05f});
  meshPart(root, "body", l.cube, l.tower, {0, 0, kBody.z / 2}, kBody);
  if (windows) {
    // Bands of lit windows, a little proud of the walls so they never share a face.
    for (int i = 0; i < 6; ++i) {
      // The bands run from 0.07 to 0.445 in steps of 0.075, so the highest one still ends below
      // the top of the walls at 0.5.
      const float z = 0.07f + 0.075f * static_cast<float>(i);
      meshPart(root, "windows", l.cube, i % 2 ? l.cyan : l.pink, {0, 0, z}, {kBody.x * 1.08f, kBody.y * 1.05f, 0.02f});
    }
  } else {
    meshPart(root, "roof", l.cube, l.rim, {0, 0, kBody.z}, {kBody.x * 1.04f, kBody.y * 1.04f, 0.01f});
  }
}

// A ring segment `length` long from its origin, with its CreatePoint at the far end.
SceneObject& segment(SceneObject& ring, int index, float length) {
  // Each segment starts where the one before it has its CreatePoint: with a length of 150, segment
  // 2 starts at 300 and ends at 450.
  SceneObject& seg = node(ring, "segment", {0, 0, length * static_cast<float>(index)});
  node(seg, "CreatePoint", {0, 0, length});
  return seg;
}

// Neon pylons well clear of the road's drift to either side.
MapCreate& addPylons(World& world, const Looks& l) {
  constexpr float kLength = 150;
  SceneObject& ring = world.createObject("MapCreate");
  ring.transform().setPosition({0, kGround, 0});
  for (int i = 0; i < MapCreate::mapNum; ++i) {
    SceneObject& seg = segment(ring, i, kLength);
    for (const float side : {-1.0f, 1.0f}) {
      for (const float z : {0.0f, kLength / 2}) {
        // The distance from the road cycles through 80, 92 and 104 from one segment to the next,
        // so the pylons don't stand in a straight line.
        const float x = side * (80 + 12 * static_cast<float>(i % 3));
        meshPart(seg, "pole", l.cube, l.tower, {x, 22, z}, {1.5f, 44, 1.5f});
        // z is 0 or 75, so the colour changes within a segment and from one segment to the next:
        // segment 0 has pink at 0 and cyan at 75, segment 1 the reverse.
        meshPart(seg, "light", l.cube, (i + static_cast<int>(z)) % 2 ? l.cyan : l.pink, {x, 44.5f, z}, {6, 0.8f, 0.8f});
      }
    }
  }
  return ring.addComponent<MapCreate>();
}

// Low dark ridges far out on both sides.
void addRidges(World& world, const Looks& l) {
  constexpr float kLength = 250;
  SceneObject& ring = world.createObject("MapMove");
  ring.transform().setPosition({0, kGround, 0});
  for (int i = 0; i < MapMove::mapNum; ++i) {
    SceneObject& seg = segment(ring, i, kLength);
    for (const float side : {-1.0f, 1.0f}) {
      // Successive ridges are 70, 145, 120 and 95 in size. Adding half the size to 190 below keeps
      // the unturned inner face at 190 whatever the size.
      const float size = 70 + 25 * static_cast<float>((i * 3) % 4);
      SceneObject& ridge = meshPart(seg, "ridge", l.cube, l.ridge, {side * (190 + size / 2), 0, kLength / 2}, glm::vec3(size));
      // The cube is turned onto an edge with its centre at ground height, so half of it is buried
      // and the rest rises as a slope.
      ridge.transform().setLocalEulerAngles({0, 30.0f * side, 45});
    }
  }
  ring.addComponent<MapMove>();
}

void addFloors(World& world) {
  constexpr float kSize = 800;
  auto grid = std::make_shared<engine::render::Mesh>(groundGrid(kSize, 20));
  const MaterialPtr ground = lit(Color{0.03f, 0.02f, 0.07f, 1});
  const MaterialPtr lines = glowing(Color{0.5f, 0.2f, 1.0f, 1}, 0.5f);
  SceneObject& floors = world.createObject("SecondMapManager");
  floors.transform().setPosition({0, kGround, 0});
  for (int i = 0; i < 2; ++i) {
    // The second floor is offset by exactly one grid size, so the two join without a gap or an
    // overlap.
    SceneObject& floor = node(floors, i == 0 ? "floor1" : "floor2", {0, 0, kSize * static_cast<float>(i)});
    SceneObject& tile = node(floor, "ground");
    auto& renderer = tile.addComponent<engine::MeshRenderer>(grid, ground);
    // The materials follow the mesh's submeshes: the ground comes first, the lines second.
    renderer.materials.push_back(lines);
  }
  floors.addComponent<SecondMapManager>();
}

void addBackdrop(World& world) {
  auto sky = std::make_shared<engine::render::Mesh>(skyline(1600, 320));
  // The sky's gradient is stored in the mesh's vertex colours, so it needs a material that reads
  // them.
  auto glow = std::make_shared<engine::render::Material>(engine::render::ShaderId::VertexColor);
  SceneObject& backdrop = world.createObject("far");
  backdrop.transform().setPosition({0, kGround, 430});
  backdrop.addComponent<engine::MeshRenderer>(sky, glow);
  backdrop.addComponent<far>();
}

}  // namespace

void registerTrackTemplates(World& world) {
  // The two templates are added together, so finding the lit one is enough to know that both
  // exist.
  if (world.templates().has("Prefabs/lightBuild")) return;
  // Both recipes hold this pointer, which keeps the looks alive after the call for buildings made
  // later.
  auto l = std::make_shared<const Looks>();
  world.templates().add("Prefabs/lightBuild", [l](SceneObject& root) { buildBuilding(root, true, *l); });
  world.templates().add("Prefabs/nolightBuild", [l](SceneObject& root) { buildBuilding(root, false, *l); });
}

MapCreate& addTrack(World& world, SceneObject& car) {
  registerTrackTemplates(world);
  engine::RenderSystem& render = engine::RenderSystem::of(world);
  render.fog = {engine::render::FogMode::Linear, Color{0.08f, 0.035f, 0.16f, 1}, 0.01f, 60, 720};

  SceneObject& roadObject = world.createObject("CarRoadManager");
  auto& road = roadObject.addComponent<CarRoadManager>();
  road.role = car;
  road.mesh_map = std::make_shared<const engine::MeshData>(roadPiece(kModelTurn, 2.2f, -0.2f));
  road.map_mat1 = lit(Color{0.07f, 0.07f, 0.12f, 1});
  road.map_mat2 = glowing(Color{0.15f, 0.9f, 1.0f, 1}, 1.0f);
  // The scale and drop are read from the manager's own fields, so its component has to exist
  // first. The road's values above are written out and must be kept in step by hand.
  road.mesh_tunnel = std::make_shared<const engine::MeshData>(tunnelPiece(kModelTurn, road.scaleNum, road.offsetY));
  road.mat_tunnel = glowing(Color{1.0f, 0.25f, 0.75f, 1}, 0.9f);

  SceneObject& buildings = world.createObject("BuildingManager");
  auto& builder = buildings.addComponent<BuildingManager>();
  builder.buildPar = world.createObject("buildPar");

  const Looks l;
  addRidges(world, l);
  addFloors(world);
  addBackdrop(world);
  return addPylons(world, l);
}

}  // namespace scenes::game
