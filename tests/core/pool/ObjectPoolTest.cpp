/*
 * Checks a pool that files scene objects under their names and hands back the oldest of a name.
 * Putting an object in deactivates it and sets a mark on its ObjPoolCheck component; taking it out
 * clears the mark and leaves it inactive. The later tests cover entries whose object was
 * destroyed, whose mark was cleared elsewhere, whose scene was left or which the pool was told to
 * forget.
 */
#include "core/pool/ObjectPool.h"

#include "core/pool/ObjPoolCheck.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::ObjectPool;
using Vantor::ObjPoolCheck;

class ObjectPoolTest : public CoreFixture {
 protected:
  // The suffix is part of the key: copy("light") is found as "light(Clone)".
  engine::SceneObject& copy(const std::string& name) { return world().createObject(name + "(Clone)"); }
  ObjectPool& pool() { return *ObjectPool::Instance(); }
};

TEST_F(ObjectPoolTest, OldestFirstByName) {
  engine::SceneObject& first = copy("light");
  engine::SceneObject& second = copy("light");
  engine::SceneObject& bomb = copy("bang");
  pool().PutInPool(first);
  // Put between the two lights to show that another name does not disturb their order.
  pool().PutInPool(bomb);
  pool().PutInPool(second);
  EXPECT_FALSE(first.activeSelf());

  EXPECT_EQ(pool().GetInPool("light(Clone)"), &first);
  EXPECT_EQ(pool().GetInPool("light(Clone)"), &second);
  EXPECT_EQ(pool().GetInPool("light(Clone)"), nullptr);
  EXPECT_EQ(pool().GetInPool("bang(Clone)"), &bomb);
  EXPECT_EQ(pool().GetInPool("heavy(Clone)"), nullptr) << "a name never pooled";
}

TEST_F(ObjectPoolTest, AnObjectIsPooledOnceAndComesBackInactiveAndUnmarked) {
  engine::SceneObject& block = copy("heavy");
  pool().PutInPool(block);
  // The mark is already set, so this second put adds no entry and the count stays 1.
  pool().PutInPool(block);
  EXPECT_EQ(pool().CountInPool("heavy(Clone)"), 1u);
  ASSERT_NE(block.getComponent<ObjPoolCheck>(), nullptr);
  EXPECT_TRUE(block.getComponent<ObjPoolCheck>()->IsPut());

  EXPECT_EQ(pool().GetInPool("heavy(Clone)"), &block);
  EXPECT_FALSE(block.activeSelf()) << "the caller positions and activates it";
  EXPECT_FALSE(block.getComponent<ObjPoolCheck>()->IsPut());
  EXPECT_EQ(pool().GetInPool("heavy(Clone)"), nullptr);

  // In use again, it can go back.
  block.setActive(true);
  pool().PutInPool(block);
  EXPECT_EQ(pool().GetInPool("heavy(Clone)"), &block);
  EXPECT_EQ(block.getComponents<ObjPoolCheck>().size(), 1u);
}

TEST_F(ObjectPoolTest, DestroyedObjectsAreSkippedAndAClearedMarkDropsTheObject) {
  engine::SceneObject& gone = copy("point1");
  engine::SceneObject& kept = copy("point1");
  pool().PutInPool(gone);
  pool().PutInPool(kept);
  gone.destroy();
  frame();  // destruction takes effect at the end of the frame
  EXPECT_EQ(pool().GetInPool("point1(Clone)"), &kept);

  engine::SceneObject& taken = copy("coin");
  engine::SceneObject& next = copy("coin");
  pool().PutInPool(taken);
  pool().PutInPool(next);
  taken.getComponent<ObjPoolCheck>()->IsPut(false);  // taken out by someone else
  // A cleared mark costs the caller one null: the entry is dropped and the call ends there. A
  // destroyed object is instead passed over within the same call, as above.
  EXPECT_EQ(pool().GetInPool("coin(Clone)"), nullptr);
  EXPECT_EQ(pool().GetInPool("coin(Clone)"), &next);
}

TEST_F(ObjectPoolTest, PooledObjectsOfALeftSceneAreNeverHandedOut) {
  world().registerScene("Run", [](engine::World&, engine::Scene&) {});
  world().registerScene("Result", [](engine::World&, engine::Scene&) {});
  world().loadScene("Run");
  frame();
  // Pooled while Run is the scene and asked for after Result has had its frame, so the entry
  // outlasts its scene.
  pool().PutInPool(copy("heavy"));
  world().loadScene("Result");
  frame();
  EXPECT_EQ(pool().GetInPool("heavy(Clone)"), nullptr);
}

TEST_F(ObjectPoolTest, ClearForgetsWithoutDestroying) {
  engine::SceneObject& block = copy("light");
  pool().PutInPool(block);
  pool().ClearPool();
  EXPECT_EQ(pool().GetInPool("light(Clone)"), nullptr);
  frame();
  const engine::Ref<engine::SceneObject> alive(block);
  EXPECT_TRUE(alive);
  // Clearing must also reset the mark, or the next put would take the object for one already
  // pooled and ignore it.
  EXPECT_FALSE(block.getComponent<ObjPoolCheck>()->IsPut());
  // Forgotten, not lost: it can be pooled again.
  pool().PutInPool(block);
  EXPECT_EQ(pool().GetInPool("light(Clone)"), &block);
}

}  // namespace
}  // namespace core_testing
