/*
 * Checks which items of a frame a camera draws, in which order, and what the renderer counts for
 * them. Tests fill a FrameDescription, buildPass culls its items into an opaque and a transparent
 * list of commands, and those are turned back into item indexes to compare with the expected
 * order. Passes that are kept from frame to frame, and a NullRenderer that sorts late, are held
 * against results built from scratch. The commands point into the frame's item vector, so they
 * must be read before that vector changes.
 */
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using namespace engine::render;

// Gives each test a fresh frame with one default camera and a few shared materials. Members are
// built in declaration order, so opaqueA gets its id before opaqueB, and the expected orders rely
// on that.
class RenderDrawList : public ::testing::Test {
 protected:
  std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(engine::primitives::cube());
  std::shared_ptr<Material> opaqueA = std::make_shared<Material>(ShaderId::Lit, "a");
  std::shared_ptr<Material> opaqueB = std::make_shared<Material>(ShaderId::Lit, "b");
  std::shared_ptr<Material> glass = std::make_shared<Material>(ShaderId::Transparent, "glass");
  FrameDescription frame;

  void SetUp() override { frame.cameras.emplace_back(); }  // at the origin looking along +z

  // Adds an item at depth z and returns its index in frame.items.
  std::size_t add(float z, std::shared_ptr<Material> material, int sortingOrder = 0, int layer = 0) {
    DrawItem item;
    item.mesh = cube;
    item.material = std::move(material);
    item.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, z));
    item.sortingOrder = sortingOrder;
    item.layer = layer;
    frame.items.push_back(item);
    // The index holds only until something is inserted or erased in front of it.
    return frame.items.size() - 1;
  }

  // Subtracts the start of frame.items from each command's item pointer to get the index. This is
  // valid only while the vector has not been reallocated or shifted since the pass was built.
  std::vector<std::size_t> order(const std::vector<DrawCommand>& commands) const {
    std::vector<std::size_t> result;
    for (const auto& c : commands) result.push_back(static_cast<std::size_t>(c.item - frame.items.data()));
    return result;
  }
};

TEST_F(RenderDrawList, OpaqueGroupsByMaterialThenFrontToBack) {
  // Submitted with materials and depths mixed, so neither submission order nor depth alone gives
  // the expected 2, 1, 3, 0.
  const auto b_far = add(30, opaqueB);
  const auto a_far = add(20, opaqueA);
  const auto a_near = add(5, opaqueA);
  const auto b_near = add(10, opaqueB);
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_TRUE(pass.transparent.empty());
  // "a" was made first, so its id is lower; within a material the nearest draws first.
  EXPECT_EQ(order(pass.opaque), (std::vector{a_near, a_far, b_near, b_far}));
}

TEST_F(RenderDrawList, TransparentBackToFrontAfterQueueAndOrder) {
  const auto near = add(5, glass);
  const auto far = add(50, glass);
  const auto mid = add(20, glass);
  // The farthest glass item would draw first by depth, but its sorting order of 1 puts it after
  // the others in its queue.
  const auto onTop = add(60, glass, /*sortingOrder=*/1);
  // A copy, because changing the queue on glass itself would move all the items that share it.
  auto overlay = std::make_shared<Material>(*glass);
  overlay->setRenderQueue(queue::Overlay);
  const auto last = add(70, overlay);
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_EQ(order(pass.transparent), (std::vector{far, mid, near, onTop, last}));
}

TEST_F(RenderDrawList, SortingOrderRanksWithinAQueueWhateverItsSignAndTiesKeepSubmissionOrder) {
  auto overlay = std::make_shared<Material>(*glass);
  overlay->setRenderQueue(queue::Overlay);
  // Even a very low sorting order cannot lift an item out of its queue: this one still draws last.
  const auto overlayBelow = add(90, overlay, /*sortingOrder=*/-1000000);
  const auto high = add(80, glass, 7);
  const auto lowest = add(5, glass, -3);
  // Same depth, material and order, so only the index can separate the twins.
  const auto twinA = add(10, glass);
  const auto twinB = add(10, glass);
  const auto low = add(70, glass, -1);
  // Opaque: the order ranks before the material, and a negative order draws first.
  const auto bFirst = add(40, opaqueB, -2);
  const auto aLast = add(1, opaqueA, 2);
  const auto aMid = add(3, opaqueA);
  const auto aTwinA = add(6, opaqueA);
  const auto aTwinB = add(6, opaqueA);
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_EQ(order(pass.transparent), (std::vector{lowest, low, twinA, twinB, high, overlayBelow}));
  EXPECT_EQ(order(pass.opaque), (std::vector{bFirst, aMid, aTwinA, aTwinB, aLast}));
}

// A kept pass sorts from last frame's order; whatever changed in between, it draws exactly what a
// fresh pass draws.
TEST_F(RenderDrawList, KeptPassDrawsLikeAFreshOneWhateverChangedSinceTheFrameBefore) {
  for (int i = 0; i < 40; ++i) {
    const std::shared_ptr<Material> materials[] = {opaqueA, opaqueB, glass};
    // 37 and 60 share no factor, so the 40 items get 40 different depths from 5 to 64 in scattered
    // order. Every fifth item also gets a negative sorting order.
    add(5.0f + static_cast<float>((i * 37) % 60), materials[i % 3], /*sortingOrder=*/i % 5 == 0 ? -1 : 0);
  }
  // glm matrices are stored by column: column 3 is the translation and its element 2 is z.
  // Returning a reference lets the changes below write through it.
  const auto z = [](DrawItem& item) -> float& { return item.model[3][2]; };
  struct Change {
    const char* name;
    std::function<void(FrameDescription&)> apply;
  };
  // The changes add up, since the frame is not reset between them. Item 4, for example, sits at
  // -50 when the swap hands that place to item 9. Erasing or inserting at the front shifts every
  // index, so an order remembered by index no longer fits the items.
  const Change changes[] = {
      {"nothing", [](FrameDescription&) {}},
      {"cameraStepsBack", [](FrameDescription& f) { f.cameras[0].position.z -= 2.0f; }},
      {"oneItemOvertakes", [&](FrameDescription& f) { z(f.items[7]) = 1.0f; }},
      {"depthsReversed", [&](FrameDescription& f) { for (DrawItem& item : f.items) z(item) = 80.0f - z(item); }},
      {"oneGoesBehindTheCamera", [&](FrameDescription& f) { z(f.items[4]) = -50.0f; }},
      {"itComesBackAsAnotherGoes", [&](FrameDescription& f) { std::swap(z(f.items[4]), z(f.items[9])); }},
      {"firstItemGone", [](FrameDescription& f) { f.items.erase(f.items.begin()); }},
      {"itemAddedInFront", [](FrameDescription& f) { f.items.insert(f.items.begin(), f.items[3]); }},
      {"opaqueTurnsTransparent", [&](FrameDescription& f) { f.items[2].material = glass; }},
      {"sortingOrderRaised", [](FrameDescription& f) { f.items[5].sortingOrder = 3; }},
      {"allCulled", [](FrameDescription& f) { f.cameras[0].cullingMask = 0; }},
      {"allShownAgain", [](FrameDescription& f) { f.cameras[0].cullingMask = ~0u; }},
  };
  CameraPass kept;
  // Gives the kept pass an earlier frame to start from, so that even the first change is measured
  // against a remembered order.
  buildPass(frame, frame.cameras[0], {540, 960}, kept);
  for (const Change& change : changes) {
    change.apply(frame);
    buildPass(frame, frame.cameras[0], {540, 960}, kept);
    const CameraPass fresh = buildPass(frame, frame.cameras[0], {540, 960});
    EXPECT_EQ(order(kept.opaque), order(fresh.opaque)) << change.name;
    EXPECT_EQ(order(kept.transparent), order(fresh.transparent)) << change.name;
  }
}

// Frame after frame of a road: the camera drives on, items scroll past, leave behind it and come
// back far ahead (pooled), some share a depth, and items come and go. A kept pass orders every
// frame exactly as the rules say, compared field by field.
TEST_F(RenderDrawList, KeptPassFollowsTheOrderingRulesThroughARunOfFrames) {
  auto lit = std::make_shared<Material>(ShaderId::Lit, "lit");
  auto unlit = std::make_shared<Material>(ShaderId::Unlit, "unlit");
  // Has the same shader as the other lit materials but an earlier queue, which shows that the
  // queue ranks before the shader.
  auto early = std::make_shared<Material>(ShaderId::Lit, "early");
  early->setRenderQueue(queue::Background);
  auto overlay = std::make_shared<Material>(*glass);
  overlay->setRenderQueue(queue::Overlay);
  const std::shared_ptr<Material> materials[] = {opaqueA, opaqueB, lit, unlit, early, glass, overlay};
  // A fixed seed makes the run repeat, so a failing step can be reproduced.
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
    // before the remainder is taken.
    return (seed >> 8) % below;
  };
  const auto addRandom = [&](float cameraZ) {
    // Whole depths, so many items tie and fall back to their index.
    const auto at = add(cameraZ + static_cast<float>(next(80)) - 10.0f, materials[next(7)],
                        static_cast<int>(next(3)) - 1);
    frame.items[at].model[3][0] = static_cast<float>(next(9)) - 4.0f;
  };
  for (int i = 0; i < 120; ++i) addRandom(0.0f);

  // Sorts a copy of the pass's own commands by the full key, so this checks their order and not
  // which items were chosen. The key ends in the index, which makes it unique, so it does not
  // matter that std::sort is not stable.
  const auto rulesOrder = [&](const std::vector<DrawCommand>& commands, bool transparent) {
    std::vector<DrawCommand> sorted = commands;
    std::sort(sorted.begin(), sorted.end(), [&](const DrawCommand& a, const DrawCommand& b) {
      const Material& ma = *a.item->material;
      const Material& mb = *b.item->material;
      const auto index = [&](const DrawCommand& c) { return c.item - frame.items.data(); };
      // Blended items need the farthest first, hence the negated depth. Shader and material are
      // left out of this key, as grouping by them would break the depth order.
      if (transparent) {
        return std::tuple(ma.renderQueue(), a.item->sortingOrder, -a.depth, index(a)) <
               std::tuple(mb.renderQueue(), b.item->sortingOrder, -b.depth, index(b));
      }
      return std::tuple(ma.renderQueue(), a.item->sortingOrder, ma.shader(), ma.id(), a.depth, index(a)) <
             std::tuple(mb.renderQueue(), b.item->sortingOrder, mb.shader(), mb.id(), b.depth, index(b));
    });
    return order(sorted);
  };

  CameraPass kept;
  for (int step = 0; step < 60; ++step) {
    CameraView& camera = frame.cameras[0];
    camera.position.z += 1.5f;
    for (DrawItem& item : frame.items) {
      // With the camera at 20, an item at 12 is more than 5 behind, so it has an even chance of
      // jumping to 87. Staying behind on some frames varies when items return.
      if (item.model[3][2] < camera.position.z - 5.0f && next(2) == 0) item.model[3][2] += 75.0f;  // pooled
    }
    // Over 60 steps 9 items go and 12 arrive, so the vector stays near 120 and next never divides
    // by zero.
    if (step % 7 == 3) frame.items.erase(frame.items.begin() + next(static_cast<std::uint32_t>(frame.items.size())));
    if (step % 5 == 1) addRandom(camera.position.z);
    if (step % 11 == 6) frame.items[next(static_cast<std::uint32_t>(frame.items.size()))].sortingOrder = 2;
    buildPass(frame, camera, {540, 960}, kept);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(kept.opaque.empty());
    ASSERT_FALSE(kept.transparent.empty());
    EXPECT_EQ(order(kept.opaque), rulesOrder(kept.opaque, false)) << "step " << step;
    EXPECT_EQ(order(kept.transparent), rulesOrder(kept.transparent, true)) << "step " << step;
  }
}

// The render stage hands items their world bounds; the list culls and sorts by those, and
// measures an item that comes without them from its matrix, the same way.
TEST_F(RenderDrawList, CarriedWorldBoundsAreWhatTheListCullsAndSortsBy) {
  const auto near = add(5, opaqueA);
  const auto far = add(30, opaqueA);
  add(-10, opaqueA);  // behind the camera
  const auto wide = add(10, glass);
  frame.items[wide].model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(12, 0, 10)), glm::vec3(10));
  const CameraPass measured = buildPass(frame, frame.cameras[0], {540, 960});

  // Computes the bounds from the mesh and matrix beforehand, so both passes must agree down to the
  // exact depth checked below.
  for (DrawItem& item : frame.items) item.worldBounds = worldSphere(item.mesh->data().bounds, item.model);
  const CameraPass carried = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_EQ(order(carried.opaque), order(measured.opaque));
  EXPECT_EQ(order(carried.transparent), order(measured.transparent));
  EXPECT_EQ(carried.culled, measured.culled);
  ASSERT_EQ(carried.opaque.size(), 2u);
  EXPECT_EQ(carried.opaque[1].depth, measured.opaque[1].depth);

  // From here bounds and matrices disagree on purpose. The matrix of near still says 5, but its
  // bounds are behind the camera and it is culled. The bounds of far at depth 1 keep it.
  frame.items[near].worldBounds->center.z = -50;
  frame.items[far].worldBounds->center.z = 1;
  const CameraPass moved = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_EQ(order(moved.opaque), (std::vector{far}));
  // One is near, the other is the item that was behind the camera from the start.
  EXPECT_EQ(moved.culled, 2);
}

TEST_F(RenderDrawList, QueueDecidesOpaqueOrTransparent) {
  auto cutout = std::make_shared<Material>(ShaderId::Unlit);
  cutout->setRenderQueue(queue::AlphaTest);
  auto blendedLit = std::make_shared<Material>(ShaderId::Lit);
  blendedLit->setRenderQueue(queue::Transparent);
  auto background = std::make_shared<Material>(ShaderId::Unlit);
  background->setRenderQueue(queue::Background);
  const auto c = add(5, cutout);
  const auto t = add(5, blendedLit);
  const auto g = add(5, opaqueA);
  const auto bg = add(50, background);
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  // The three items at depth 5 are told apart by queue alone, and the background leads despite
  // being at 50. A Lit shader does not keep blendedLit out of the transparent list once its queue
  // says otherwise.
  EXPECT_EQ(order(pass.opaque), (std::vector{bg, g, c}));
  EXPECT_EQ(order(pass.transparent), (std::vector{t}));
}

TEST_F(RenderDrawList, CullsByMaskFrustumAndBadItems) {
  const auto seen = add(10, opaqueA);
  add(-10, opaqueA);                   // behind the camera
  add(5000, opaqueA);                  // past the far plane
  add(10, opaqueA, 0, /*layer=*/3);    // masked below
  frame.items.push_back({});           // no mesh or material
  DrawItem badSubmesh = frame.items[seen];
  // The cube has a single submesh, so index 4 names nothing to draw.
  badSubmesh.submesh = 4;
  frame.items.push_back(badSubmesh);
  engine::MeshData broken = engine::primitives::cube();
  // One index far past the cube's vertices is enough to keep the item out, though the others are
  // valid.
  broken.submeshes[0].back() = 1000;
  DrawItem badMesh = frame.items[seen];
  badMesh.mesh = std::make_shared<Mesh>(std::move(broken));
  frame.items.push_back(badMesh);
  // A big object whose centre is off screen but whose bounds reach into view is kept.
  const auto wide = add(10, opaqueA);
  // At depth 10 the view reaches 10 * tan(30°) * 540 / 960, about 3.25, to either side. A centre
  // at x = 12 is well outside, so only the scaled bounds can keep the item.
  frame.items[wide].model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(12, 0, 10)), glm::vec3(10));

  frame.cameras[0].cullingMask = ~(1u << 3);
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  EXPECT_EQ(order(pass.opaque), (std::vector{seen, wide}));
  // Behind, too far, masked, empty, bad submesh and bad mesh: an item that cannot be drawn counts
  // as culled too.
  EXPECT_EQ(pass.culled, 6);
}

// The mesh keeps what each submesh draws between edits; every edit, by setData or swapData,
// changes what the list draws of it.
TEST_F(RenderDrawList, AnEditedMeshDrawsWhatItsNewDataHolds) {
  auto edited = std::make_shared<Mesh>(engine::primitives::cube());
  const auto first = add(10, opaqueA);
  const auto second = add(12, opaqueA);
  // Both items share the mesh and differ only in submesh, so a single edit can affect either or
  // both.
  for (const auto at : {first, second}) frame.items[at].mesh = edited;
  frame.items[second].submesh = 1;
  const auto split = [] {
    engine::MeshData data = engine::primitives::cube();
    const std::vector<std::uint32_t> all = data.submeshes[0];
    // The cube's 12 triangles are 36 indices, so cutting at 18 leaves 6 triangles in each submesh.
    data.submeshes = {std::vector(all.begin(), all.begin() + 18), std::vector(all.begin() + 18, all.end())};
    return data;
  };
  struct Edit {
    const char* name;
    std::function<void()> apply;
    std::vector<std::size_t> drawn;
    std::size_t triangles;
  };
  // Applied in order to the same mesh, with each edit replacing all of its data. The mended case
  // therefore starts from the broken one and shows that a refusal does not stick.
  const Edit edits[] = {
      {"asMade", [] {}, {first}, 12},
      {"splitInTwo", [&] { edited->setData(split()); }, {first, second}, 12},
      {"broken",
       [&] {
         // Only the second submesh is damaged, yet neither item is drawn: the mesh is judged as a
         // whole.
         engine::MeshData broken = split();
         broken.submeshes[1].back() = 1000;
         edited->setData(std::move(broken));
       },
       {},
       0},
      {"mendedBySwap",
       [&] {
         engine::MeshData mended = engine::primitives::cube();
         edited->swapData(mended);
       },
       {first},
       12},
      {"firstEmptied",
       [&] {
         // An empty submesh is not an error. Its item is dropped and counted as culled, while the
         // other half still draws its 6 triangles.
         engine::MeshData data = split();
         data.submeshes[0].clear();
         edited->setData(std::move(data));
       },
       {second},
       6},
  };
  for (const Edit& edit : edits) {
    edit.apply();
    const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
    // Made anew for each edit, because countPass adds to the totals it is given.
    FrameStats stats;
    countPass(pass, stats);
    EXPECT_EQ(order(pass.opaque), edit.drawn) << edit.name;
    EXPECT_EQ(stats.triangles, edit.triangles) << edit.name;
    EXPECT_EQ(pass.culled, static_cast<int>(2 - edit.drawn.size())) << edit.name;
  }
}

TEST_F(RenderDrawList, NullRendererCountsEveryCameraAndUiBatch) {
  add(10, opaqueA);
  add(12, opaqueB);
  add(15, glass);
  CameraView second;
  second.depth = -1;
  second.cullingMask = 0;  // draws nothing but still clears
  second.clearColor = {1, 0, 0, 1};
  frame.cameras.push_back(second);
  // Three vertices with the other fields left empty count as one triangle.
  frame.ui.push_back({{{{0, 0}, {0, 0}, {}}, {{0, 10}, {0, 1}, {}}, {{10, 10}, {1, 1}, {}}}, {}, {}, {}});
  frame.ui.push_back({});  // empty batches cost nothing

  // Lower depth draws first, so the second camera comes before the default one.
  EXPECT_EQ(cameraOrder(frame), (std::vector<std::size_t>{1, 0}));
  NullRenderer renderer({64, 32});
  renderer.render(frame);
  const FrameStats stats = renderer.lastStats();
  EXPECT_EQ(stats.cameras, 2);
  // Three cubes and one UI batch. The triangles follow as 3 * 12 + 1 = 37, and the material
  // changes stay at 3, one for each cube's material.
  EXPECT_EQ(stats.drawCalls, 4);
  EXPECT_EQ(stats.uiBatches, 1);
  EXPECT_EQ(stats.triangles, 3u * 12u + 1u);
  EXPECT_EQ(stats.materialChanges, 3);
  // All three items are masked from the second camera, and culling is summed over cameras.
  EXPECT_EQ(stats.culled, 3);
  // The camera drawn last (depth 0) cleared the screen last.
  const auto image = renderer.readFrame();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 64);
  // Red 0.19 becomes byte 48, whereas the other camera's clear colour would have left 255.
  EXPECT_EQ(image->pixels[0], static_cast<std::uint8_t>(engine::Color{0.19f, 0.3f, 0.47f, 1}.to32().r));
}

// The null renderer sorts a frame only when its order or stats are read, from the order of the
// last frame it sorted. Whatever was read when, and whatever came and went in the frames nobody
// read, what is read equals what a renderer that never saw an earlier frame gives.
TEST_F(RenderDrawList, NullRendererReadLateGivesWhatAFreshSortGives) {
  // Both reads the order before the stats and StatsThenOrder the other way round, so whichever
  // read comes first has to trigger the sort without upsetting the second.
  enum class Read { None, Order, Stats, Both, StatsThenOrder };
  using enum Read;
  struct Pattern {
    const char* name;
    std::vector<Read> reads;  // one per frame
  };
  const Pattern patterns[] = {
      {"orderEveryFrame", std::vector<Read>(12, Order)},
      {"statsEveryFrame", std::vector<Read>(12, Stats)},
      {"bothEveryFrame", std::vector<Read>(12, Both)},
      {"unreadRunsBetweenReads", {None, None, None, Both, None, None, Order, None, StatsThenOrder, None, None, Stats}},
      {"onlyTheLast", {None, None, None, None, None, None, None, None, None, None, None, Both}},
  };
  const auto statsOf = [](const FrameStats& s) {
    return std::tuple(s.cameras, s.drawCalls, s.uiBatches, s.culled, s.materialChanges, s.triangles);
  };
  // What a renderer that sorts every pass as it goes draws and counts.
  struct Eager {
    std::vector<std::uint32_t> drawn;
    FrameStats stats;
  };
  // Visits cameras in drawing order and builds each pass without a kept one, so nothing from
  // earlier frames can leak into the reference. The counts and drawn items add up over the
  // cameras.
  const auto eagerly = [this] {
    Eager eager;
    for (const std::size_t camera : cameraOrder(frame)) {
      const CameraPass pass = buildPass(frame, frame.cameras[camera], {540, 960});
      countPass(pass, eager.stats);
      listDrawn(pass, frame, eager.drawn);
    }
    countUi(frame.ui, eager.stats);
    return eager;
  };
  // Frame after frame the camera drives on, items leave and arrive (shifting every index after
  // them), change material, and a second camera comes and goes.
  const auto step = [&](int k) {
    // Each pattern has 12 frames, so k ends at 11 and the vector stays at about 30 items, which
    // keeps the indexes based on k in range.
    frame.cameras[0].position.z += 1.5f;
    if (k % 3 == 1) frame.items.erase(frame.items.begin() + (k * 7) % static_cast<int>(frame.items.size()));
    if (k % 4 == 2) frame.items.insert(frame.items.begin(), frame.items[static_cast<std::size_t>(k)]);
    if (k % 5 == 0) frame.items[static_cast<std::size_t>(k) + 3].material = k % 2 == 0 ? glass : opaqueB;
    // The side camera lives from frame 3 to frame 7. It is the last element throughout, so
    // pop_back removes the right one. Its mask shows layer 0 only, which is half of the items
    // first added.
    if (k == 3) {
      CameraView side;
      side.position = {5, 0, 0};
      side.depth = -1;
      side.cullingMask = 1u;
      frame.cameras.push_back(side);
    }
    if (k == 8) frame.cameras.pop_back();
  };
  for (const Pattern& pattern : patterns) {
    // Restores the same starting scene, so patterns differ only in what they read and when.
    frame.items.clear();
    frame.cameras.resize(1);
    frame.cameras[0].position = {};
    const std::shared_ptr<Material> materials[] = {opaqueA, opaqueB, glass};
    for (int i = 0; i < 30; ++i) add(4.0f + static_cast<float>((i * 13) % 50), materials[i % 3], 0, i % 2);
    // One renderer lasts for the whole pattern, since the order it carries between frames is what
    // is being tested.
    NullRenderer late;
    for (int k = 0; k < static_cast<int>(pattern.reads.size()); ++k) {
      step(k);
      late.render(frame);
      const Eager eager = eagerly();
      const Read read = pattern.reads[static_cast<std::size_t>(k)];
      if (read == StatsThenOrder || read == Stats) {
        EXPECT_EQ(statsOf(late.lastStats()), statsOf(eager.stats)) << pattern.name << " frame " << k;
      }
      if (read == Order || read == Both || read == StatsThenOrder) {
        EXPECT_EQ(late.drawnItems(), eager.drawn) << pattern.name << " frame " << k;
      }
      if (read == Both) {
        EXPECT_EQ(statsOf(late.lastStats()), statsOf(eager.stats)) << pattern.name << " frame " << k;
      }
      // Asked for on every frame, including those where nothing else is read. It promises no
      // order, so both sides are sorted before comparing.
      std::vector<std::uint32_t> set = late.drawnSet();
      std::vector<std::uint32_t> drawn = eager.drawn;
      std::sort(set.begin(), set.end());
      std::sort(drawn.begin(), drawn.end());
      EXPECT_EQ(set, drawn) << pattern.name << " frame " << k << ": the drawn set needs no read";
    }
  }
}

TEST_F(RenderDrawList, RenderTextureCamerasUseTheirTargetSize) {
  auto target = std::make_shared<RenderTexture>(128, 64);
  frame.cameras[0].target = target;
  frame.cameras[0].clearColor = {0, 1, 0, 1};
  const CameraPass pass = buildPass(frame, frame.cameras[0], {540, 960});
  // The target's 128 by 64 replaces the screen size that is passed in.
  EXPECT_EQ(pass.pixels, (Rect{0, 0, 128, 64}));
  NullRenderer renderer;
  renderer.render(frame);
  const auto image = renderer.readRenderTexture(*target);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 128);
  // The second byte is the green of the first pixel, full from the clear colour, as the frame has
  // no items.
  EXPECT_EQ(image->pixels[1], 255);
}

TEST(RenderMaterial, PropertiesCopiesAndQueues) {
  Material material(ShaderId::Emissive, "glow");
  EXPECT_EQ(material.renderQueue(), queue::Geometry);
  EXPECT_EQ(material.color(), engine::Color::white());
  // A property that was never set gives back the caller's default.
  EXPECT_EQ(material.getFloat("_Glow", 1.5f), 1.5f);
  material.setFloat("_Glow", 3);
  material.setColor("_EmissionColor", {1, 0, 0, 1});
  material.setTextureScale("_MainTex", {2, 2});
  // Setting only a scale is enough to make the property exist, though it still has no texture.
  EXPECT_TRUE(material.hasProperty("_MainTex"));
  EXPECT_FALSE(material.mainTexture());
  EXPECT_EQ(material.getTextureScale("_MainTex"), glm::vec2(2));
  EXPECT_EQ(material.getTextureOffset("_Other"), glm::vec2(0));

  const Material copy = material;
  // Ids are part of the opaque sort key, so a copy that kept the id would be grouped with its
  // source.
  EXPECT_NE(copy.id(), material.id());
  EXPECT_EQ(copy.getFloat("_Glow"), 3);
  material.setFloat("_Glow", 4);
  EXPECT_EQ(copy.getFloat("_Glow"), 3);

  material.setShader(ShaderId::Ui);
  // Changing the shader is enough to make the material transparent here, with no call to
  // setRenderQueue.
  EXPECT_TRUE(material.isTransparent());
}

}  // namespace
