/*
 * Registers the recipes from which the road objects are spawned, each a function that furnishes an
 * empty root with meshes, trigger colliders and gameplay components. One Kit of meshes and
 * materials is made at registration and shared by all the recipes. The builders mostly differ in
 * where they put the logic: on the root, on a child that moves, or on one half of a pair.
 * Components are linked to their parts by direct assignment while building, so a part has to be
 * created before the line that hands it over.
 */
#include "scenes/game/BlockTemplates.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/BlockCollision.h"
#include "gameplay/Blocks.h"
#include "gameplay/Bombs.h"
#include "gameplay/CarParts.h"
#include "gameplay/Obstacles.h"
#include "scenes/SceneMaterials.h"

namespace scenes::game {
namespace {

using engine::SceneObject;
using engine::Color;
using engine::render::Material;
using engine::render::Mesh;
// Meshes and materials used by the builders. The members are shared pointers and the builders take
// the Kit as const, so spawned objects use the same meshes and materials instead of making their
// own.
struct Kit {
  MeshPtr cube = std::make_shared<Mesh>(engine::primitives::cube());
  MeshPtr sphere = std::make_shared<Mesh>(engine::primitives::sphere());
  MeshPtr cylinder = std::make_shared<Mesh>(engine::primitives::cylinder());
  MeshPtr quad = std::make_shared<Mesh>(engine::primitives::quad());
  BlockMaterials blocks = makeBlockMaterials();
  MaterialPtr glow = glowing(Color{0.7f, 0.95f, 1.0f, 1.0f}, 1.2f);
  MaterialPtr bomb = lit(Color{0.12f, 0.1f, 0.14f, 1.0f});
  MaterialPtr fuse = glowing(Color{1.0f, 0.3f, 0.1f, 1.0f}, 1.5f);
  MaterialPtr bucket = lit(Color{0.85f, 0.3f, 0.1f, 1.0f});
  MaterialPtr bone = lit(Color{0.92f, 0.9f, 0.82f, 1.0f});
  MaterialPtr metal = lit(Color{0.45f, 0.47f, 0.52f, 1.0f});
  MaterialPtr warning = glowing(Color{1.0f, 0.8f, 0.1f, 1.0f}, 0.8f);
  MaterialPtr ramp = glowing(Color{0.2f, 1.0f, 0.5f, 1.0f}, 0.7f);
  MaterialPtr high = glowing(Color{1.0f, 0.35f, 0.9f, 1.0f}, 0.8f);
};

// Creates an empty child in the parent's own world, placed in the parent's local space.
SceneObject& node(SceneObject& parent, const char* name, glm::vec3 position = glm::vec3(0)) {
  SceneObject& obj = parent.world().createObject(name, &parent);
  obj.transform().setLocalPosition(position);
  return obj;
}

// Sparks of a hit or a blast: a short burst, no looping.
engine::ParticleSystem& burst(SceneObject& parent, const char* name, Color colour, int count) {
  // The burst sits at the parent's origin; a caller that wants it elsewhere moves the returned
  // component's object. With an emission rate of 0, the particles come solely from the single
  // burst at time 0, and nothing shows until the system is played.
  SceneObject& obj = node(parent, name);
  auto& particles = obj.addComponent<engine::ParticleSystem>();
  particles.settings.duration = 0.4f;
  particles.settings.looping = false;
  particles.settings.playOnAwake = false;
  particles.settings.startLifetime = 0.5f;
  particles.settings.startSpeed = 6;
  particles.settings.startSize = 0.25f;
  particles.settings.startColor = colour;
  particles.settings.emissionRate = 0;
  particles.settings.coneAngle = 80;
  particles.settings.bursts = {{0.0f, count}};
  return particles;
}

// Tall trigger boxes: the car's box rides a metre above the road.
// Their width keeps a light block out of reach of a car in the next lane.
constexpr glm::vec3 kHalfBox{0.6f, 2.4f, 0.8f};

// A block of two glowing halves on a root tagged "light"; `Body` (lightBlock or LRMoveBlock)
// sits on "CubeR" (the first child) with the hit logic.
template <class Body>
void buildTwoCubeBlock(SceneObject& root, const Kit& kit) {
  // The tag is on the root, while the collider, the body and the hit logic are all on "CubeR".
  // "CubeL" is only looks, so the pair counts as one hit and not two.
  root.setTag("light");
  SceneObject& cubeR = node(root, "CubeR", {0, 0.3f, 0});
  SceneObject& cubeL = node(root, "CubeL", {0, 0.3f, 0});
  for (SceneObject* cube : {&cubeR, &cubeL}) cube->transform().setLocalScale(glm::vec3(1.5f));
  meshPart(cubeR, "mesh", kit.cube, kit.blocks.blue, {0.2f, 0.35f, 0}, {0.38f, 0.7f, 0.7f});
  meshPart(cubeL, "mesh", kit.cube, kit.blocks.blue, {-0.2f, 0.35f, 0}, {0.38f, 0.7f, 0.7f});
  // The quad stands upright by default, so it is turned 90 degrees about x to lie flat, 0.05 above
  // the root's origin.
  SceneObject& glow = meshPart(root, "TextureLight", kit.quad, kit.glow, {0, 0.05f, 0}, {1.4f, 1.4f, 1});
  glow.transform().setLocalEulerAngles({90, 0, 0});
  cubeR.addComponent<engine::Collider>(glm::vec3(0, 0.6f, 0), kHalfBox, true);
  auto& body = cubeR.addComponent<Body>();
  body.cubeL = cubeL;
  body.cubeR = cubeR;
  body.Tlight = glow;
  auto& hit = cubeR.addComponent<BlockCollision>();
  hit.TextureLight = glow;
  hit.daji = burst(root, "daji", Color{0.6f, 0.9f, 1.0f, 1.0f}, 24);
  // The choice is made at compile time because the two fields take different body types: the
  // branch not taken is dropped, so each instantiation compiles only the assignment that fits it.
  if constexpr (std::is_same_v<Body, lightBlock>) hit.lparent = body;
  else hit.lrparent = body;
}

// A pair of blocks under one heavyBlock on the root. The loop builds the left half for h = 0 and
// the right for h = 1, and files each part in the matching fields of the body. Positions and scale
// come from heavyBlock's own constants, so the layout here follows the gameplay code.
void buildHeavy(SceneObject& root, const Kit& kit) {
  auto& body = root.addComponent<heavyBlock>();
  BlockCollision* halves[2] = {};
  for (int h = 0; h < 2; ++h) {
    SceneObject& half = node(root, h == 0 ? "L1" : "L2", h == 0 ? heavyBlock::l11 : heavyBlock::l22);
    half.setTag("light");
    SceneObject& inner = node(half, h == 0 ? "ligoneL" : "ligtwoL", heavyBlock::LRPOS);
    SceneObject& outer = node(half, h == 0 ? "ligoneR" : "ligtwoR", heavyBlock::LRPOS);
    inner.transform().setLocalScale(heavyBlock::sca);
    outer.transform().setLocalScale(heavyBlock::sca);
    meshPart(inner, "mesh", kit.cube, kit.blocks.blue, {-0.12f, 0.75f, 0}, {0.26f, 0.8f, 0.7f});
    meshPart(outer, "mesh", kit.cube, kit.blocks.blue, {0.12f, 0.75f, 0}, {0.26f, 0.8f, 0.7f});
    // In each half only the inner piece has a collider and hit logic; the outer one is there to be
    // seen. The trigger is taller than the mesh for the same reason as kHalfBox, whose numbers it
    // repeats.
    inner.addComponent<engine::Collider>(glm::vec3(0, 0.9f, 0), glm::vec3(0.6f, 2.4f, 0.8f), true);
    auto& hit = inner.addComponent<BlockCollision>();
    hit.hparent = body;
    hit.daji = burst(half, "daji", Color{1.0f, 0.8f, 0.4f, 1.0f}, 20);
    SceneObject& glow = meshPart(half, h == 0 ? "Textruelightl" : "Textruelightr", kit.quad, kit.glow, {0, 0.5f, 0},
                             {1.0f, 1.0f, 1});
    glow.transform().setLocalEulerAngles({90, 0, 0});
    // Unlike the glow of the two-cube blocks, this one starts hidden.
    glow.setActive(false);
    hit.TextureLight = glow;
    halves[h] = &hit;
    if (h == 0) {
      body.L1 = half;
      body.light1 = inner;
      body.ligoneL = inner;
      body.ligoneR = outer;
      body.Textruelightl = glow;
    } else {
      body.L2 = half;
      body.light2 = inner;
      body.ligtwoL = inner;
      body.ligtwoR = outer;
      body.Textruelightr = glow;
    }
  }
  // The halves point at each other, which can be done only after the loop, when both exist.
  halves[0]->bro = halves[1];
  halves[1]->bro = halves[0];
}

// Builds three alternative bombs under one boomParent. Each has its own trigger, logic, mesh and
// blast, so a look can be used without the other two.
void buildBang(SceneObject& root, const Kit& kit) {
  root.addComponent<boomParent>();
  // The body floats above the road where the car's box passes; the round bomb is turned 90
  // degrees about x when set up, so its lift is along its local -z.
  const auto look = [&](const char* name, const MeshPtr& mesh, const MaterialPtr& material, glm::vec3 scale,
                        glm::vec3 lift) {
    SceneObject& obj = node(root, name);
    auto& bomb = obj.addComponent<BoomCollider>();
    // Narrower than a lane less the car's half width, so a bomb in the next lane is passed.
    obj.addComponent<engine::Collider>(lift, glm::vec3(0.8f, 1.6f, 1.6f), true);
    // The fuse is a child of the mesh and the blast is not: hiding bomb.mesh takes the fuse with
    // it but leaves the blast able to play.
    SceneObject& body = meshPart(obj, "mesh", mesh, material, lift, scale);
    meshPart(body, "fuse", kit.sphere, kit.fuse, {0, 0.55f, 0}, glm::vec3(0.25f));
    bomb.mesh = body;
    burst(obj, "blast", Color{1.0f, 0.5f, 0.1f, 1.0f}, 40).object().transform().setLocalPosition(lift);
    // Every look starts inactive, so a fresh bomb shows nothing until one of them is switched on.
    obj.setActive(false);
  };
  // Turned 90 degrees about x, a lift of {0, 0, -0.8} becomes {0, 0.8, 0}, the same height as the
  // other two.
  look("normal_boom", kit.sphere, kit.bomb, glm::vec3(0.85f), {0, 0, -0.8f});
  look("bucket_boom", kit.cylinder, kit.bucket, {0.75f, 1.0f, 0.75f}, {0, 0.8f, 0});
  look("bone_boom", kit.cube, kit.bone, {0.9f, 0.3f, 0.3f}, {0, 0.8f, 0});
}

// The start and end markers look the same; the flag decides only which component reacts. The posts
// are 3.2 tall and centred at 1.6, so they stand on the road, and the trigger fills the opening
// between them.
void buildHighMarker(SceneObject& root, const Kit& kit, bool start) {
  meshPart(root, "arch", kit.cube, kit.high, {0, 3.2f, 0}, {6.4f, 0.25f, 0.25f});
  meshPart(root, "postL", kit.cube, kit.high, {-3.2f, 1.6f, 0}, {0.25f, 3.2f, 0.25f});
  meshPart(root, "postR", kit.cube, kit.high, {3.2f, 1.6f, 0}, {0.25f, 3.2f, 0.25f});
  root.addComponent<engine::Collider>(glm::vec3(0, 1.5f, 0), glm::vec3(6, 3, 0.5f), true);
  if (start) root.addComponent<StartHighCollider>();
  else root.addComponent<EndHighCollider>();
}

// A gantry over the road with a press over its three middle lanes: the outer lanes pass, and a
// car it holds is let go once steered 1.7 aside (half the press, half the car).
constexpr glm::vec3 kPressBox{2.4f, 2.0f, 1.2f};

// The frame is fixed to the root, while all that belongs to the press, including dust, sound and
// trigger, hangs from the "press" node, so that moving this node moves them together.
void buildMachine(SceneObject& root, const Kit& kit) {
  meshPart(root, "frameL", kit.cube, kit.metal, {-3.3f, 2.5f, 0}, {0.4f, 5, 0.6f});
  meshPart(root, "frameR", kit.cube, kit.metal, {3.3f, 2.5f, 0}, {0.4f, 5, 0.6f});
  meshPart(root, "beam", kit.cube, kit.metal, {0, 5.1f, 0}, {7, 0.4f, 0.6f});
  SceneObject& press = node(root, "press", {0, 0, 0});
  burst(press, "dust", Color{0.8f, 0.75f, 0.7f, 1.0f}, 30);
  meshPart(press, "head", kit.cube, kit.metal, {0, 1.2f, 0}, {kPressBox.x, 1.6f, kPressBox.z});
  // The head's front face is at z = 0.6, half of 1.2. The stripe reaches from 0.595 to 0.645, so
  // it stands just proud of the face and is not hidden in it.
  meshPart(press, "stripe", kit.cube, kit.warning, {0, 0.35f, 0.62f}, {kPressBox.x, 0.2f, 0.05f});
  meshPart(press, "ram", kit.cube, kit.metal, {0, 3.0f, 0}, {0.5f, 2.2f, 0.5f});
  press.addComponent<engine::AudioSource>();
  press.addComponent<engine::Collider>(glm::vec3(0, 1.0f, 0), kPressBox, true);
  auto& machine = press.addComponent<Mashion>();
  // Up and out of the way between 0.225 and 0.7 of its 2-unit cycle, then slams down.
  machine._YCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.225f, 0.3f, 4, 4}, {0.45f, 3.2f, 0, 0},
                                            {0.7f, 0.2f, -12, -12}, {0.78f, 0, 0, 0}, {2, 0, 0, 0}});
  // The shake begins at 0.78, the moment the height curve reaches 0, swings to 1 and then -1, and
  // is over by 1.0. If the slam is moved in one curve, the other has to follow.
  machine._ShakeCurve = engine::AnimationCurve({{0.78f, 0, 0, 0}, {0.85f, 1, 0, 0}, {0.92f, -1, 0, 0},
                                                {1.0f, 0, 0, 0}, {2, 0, 0, 0}});
}

void buildSwing(SceneObject& root, const Kit& kit) {
  meshPart(root, "postL", kit.cube, kit.metal, {-3.5f, 3.5f, 0}, {0.3f, 7, 0.3f});
  meshPart(root, "postR", kit.cube, kit.metal, {3.5f, 3.5f, 0}, {0.3f, 7, 0.3f});
  meshPart(root, "beam", kit.cube, kit.metal, {0, 7, 0}, {7.3f, 0.3f, 0.3f});
  // The pivot is at beam height, 7, and the hammer hangs 5.5 below it, so at rest its centre is
  // 1.5 above the road.
  SceneObject& pivot = node(root, "pivot", {0, 7, 0});
  SceneObject& hammer = node(pivot, "锤子", {0, -5.5f, 0});
  meshPart(pivot, "rope", kit.cylinder, kit.metal, {0, -2.75f, 0}, {0.12f, 5.5f, 0.12f});
  // Narrow enough that at the phase the spawner gives it, the hammer has swung off the lane of
  // the note that comes with it.
  meshPart(hammer, "head", kit.cube, kit.warning, glm::vec3(0), {1.6f, 1.1f, 1.1f});
  hammer.addComponent<engine::Collider>(glm::vec3(0), glm::vec3(1.6f, 1.1f, 1.1f), true);
  auto& swing = hammer.addComponent<SwingingBallTest>();
  // One back-and-forth per unit of phase.
  swing.swing_curve = engine::AnimationCurve({{0, 0, 6.28f, 6.28f}, {0.25f, 1, 0, 0}, {0.5f, 0, -6.28f, -6.28f},
                                              {0.75f, -1, 0, 0}, {1, 0, 6.28f, 6.28f}});
}

// The tilt rolls only the visible ramp: 10 for the left step, -10 for the right, 0 for the plain
// one. Tag, trigger and logic are on the untilted root, so all three are hit in the same way.
void buildJumpStep(SceneObject& root, const Kit& kit, float tilt) {
  root.setTag("JumpStep");
  SceneObject& ramp = meshPart(root, "ramp", kit.cube, kit.ramp, {0, 0.25f, 0}, {1.3f, 0.12f, 2.4f});
  ramp.transform().setLocalEulerAngles({-12, 0, tilt});
  root.addComponent<engine::Collider>(glm::vec3(0, 1, 0), glm::vec3(1.2f, 2, 1.5f), true);
  root.addComponent<JumpStep>();
}

}  // namespace

// The values fill the struct by position, so their order must stay blue, purple, yellow. Each call
// makes new materials; a caller's set is not the one inside the Kit.
BlockMaterials makeBlockMaterials() {
  return {glowing(Color{0.15f, 0.55f, 1.0f, 1.0f}), glowing(Color{0.7f, 0.25f, 1.0f, 1.0f}),
          glowing(Color{1.0f, 0.85f, 0.15f, 1.0f})};
}

void registerBlockTemplates(engine::World& world) {
  // "light" stands for the whole set, as it is the first one added. Returning here also avoids
  // building a second Kit.
  if (world.templates().has("light")) return;
  // Each lambda holds a copy of this pointer, so the Kit outlives this function and lasts as long
  // as any template that uses it.
  auto kit = std::make_shared<Kit>();
  auto& t = world.templates();
  t.add("light", [kit](SceneObject& r) { buildTwoCubeBlock<lightBlock>(r, *kit); });
  t.add("lrmoveblock", [kit](SceneObject& r) { buildTwoCubeBlock<LRMoveBlock>(r, *kit); });
  t.add("heavy", [kit](SceneObject& r) { buildHeavy(r, *kit); });
  t.add("bang", [kit](SceneObject& r) { buildBang(r, *kit); });
  t.add("startHigh", [kit](SceneObject& r) { buildHighMarker(r, *kit, true); });
  t.add("endHigh", [kit](SceneObject& r) { buildHighMarker(r, *kit, false); });
  t.add("DragMashion", [kit](SceneObject& r) { buildMachine(r, *kit); });
  t.add("Swing", [kit](SceneObject& r) { buildSwing(r, *kit); });
  t.add("JumpLStep", [kit](SceneObject& r) { buildJumpStep(r, *kit, 10); });
  t.add("JumpRStep", [kit](SceneObject& r) { buildJumpStep(r, *kit, -10); });
  t.add("JumpStep", [kit](SceneObject& r) { buildJumpStep(r, *kit, 0); });
}

}  // namespace scenes::game
