/*
 * Drives a pool of instances made from a named template, then a separate pool of reusable lists.
 * The fixture puts the pool on a scene object and registers an empty template, and the tests take
 * and return instances while checking their active flag, parent and queue length. Instances are
 * compared by pointer, which tells a reused one from a fresh copy. The list test needs no world
 * and compares stack counts before and after.
 */
#include "core/pool/CoinPool.h"

#include "core/pool/ListPool.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "support/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using Vantor::CoinPool;
using Vantor::PooledObject;

class CoinPoolTest : public CoreFixture {
 protected:
  CoinPoolTest() {
    world().templates().add("Prefabs/coin", [](engine::SceneObject&) {});
    holder_ = &world().createObject("coins");
    pool_ = &holder_->addComponent<CoinPool>();
    pool_->Prefab = "Prefabs/coin";
  }
  engine::SceneObject* holder_ = nullptr;
  CoinPool* pool_ = nullptr;
};

TEST_F(CoinPoolTest, InstancesAreMadeOnDemandAsChildrenAndReusedFirstInFirstOut) {
  engine::SceneObject* a = pool_->GetObject();
  engine::SceneObject* b = pool_->GetObject();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), holder_);
  EXPECT_EQ(a->name(), "coin(Clone)");
  ASSERT_NE(a->getComponent<PooledObject>(), nullptr);
  EXPECT_EQ(a->getComponent<PooledObject>()->Pool.get(), pool_);

  // Returned as b then a, so the next two takes must give b then a; a last-in-first-out pool would
  // give a first.
  pool_->ReturnObject(*b);
  pool_->ReturnObject(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool_->GetObject(), b);
  EXPECT_EQ(pool_->GetObject(), a);
  EXPECT_EQ(holder_->childCount(), 2u);
}

TEST_F(CoinPoolTest, ReturningAQueuedObjectOnlyDeactivatesIt) {
  engine::SceneObject* coin = pool_->GetObject();
  pool_->ReturnObject(*coin);
  // Reactivated by hand while still queued. If the second return queued it again, two later
  // callers would be handed the same coin.
  coin->setActive(true);
  pool_->ReturnObject(*coin);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(pool_->QueuedCount(), 1u);
}

TEST_F(CoinPoolTest, ResetReturnsEveryActiveInstanceAndInitializeFillsTheQueue) {
  engine::SceneObject* a = pool_->GetObject();
  engine::SceneObject* b = pool_->GetObject();
  world().createObject("label", holder_);  // a child that is not an instance stays
  pool_->Reset();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(holder_->findChild("label")->activeSelf());
  EXPECT_EQ(pool_->QueuedCount(), 2u);

  pool_->InitialSize = 3;
  pool_->Initialize();
  // Initialize adds to what is queued instead of topping up to InitialSize: 2 returned plus 3 new
  // make 5, and the label is the sixth child.
  EXPECT_EQ(pool_->QueuedCount(), 5u);
  EXPECT_EQ(holder_->childCount(), 6u);
}

TEST_F(CoinPoolTest, AnUnknownTemplateIsLoggedAndGivesNothing) {
  pool_->Prefab = "Prefabs/none";
  engine::log::Capture capture(engine::log::Level::Warn);
  EXPECT_EQ(pool_->GetObject(), nullptr);
  EXPECT_TRUE(capture.contains("Prefabs/none"));
}

TEST(ListPoolTest, ReleasedListsComeBackEmptyWithTheirRoom) {
  using Pool = Vantor::ListPool<int>;
  auto list = Pool::Get(16);
  EXPECT_GE(list->capacity(), 16u);
  list->assign({1, 2, 3});
  const std::vector<int>* address = list.get();
  const size_t before = Pool::CountInStack();
  Pool::Release(std::move(list));
  EXPECT_EQ(Pool::CountInStack(), before + 1);

  // Asks for more room than the first request, so the reused list has to hold at least 64 elements
  // whatever it held before.
  auto again = Pool::Get(64);
  EXPECT_EQ(again.get(), address) << "the released list is reused";
  EXPECT_TRUE(again->empty());
  EXPECT_GE(again->capacity(), 64u);
  EXPECT_EQ(Pool::CountInStack(), before);

  try {
    Pool::Release(nullptr);
    ADD_FAILURE() << "a null list is an argument error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "element");
  }
  EXPECT_EQ(Pool::CountInStack(), before);
  Pool::Release(std::move(again));
}

}  // namespace
}  // namespace core_testing
