// Timed invocations: once, repeating, cancelled by name, on disable and with their behaviour.
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

class Caller : public Behaviour {};

class Invocations : public testing_support::WorldFixture {
 protected:
  Caller& caller = world.createObject("caller").addComponent<Caller>();
  std::vector<uint64_t> calls;  // frame numbers
  // The callable notes the frame in which it runs, not the one in which it was scheduled. It holds
  // the fixture's this pointer.
  std::function<void()> record() {
    return [this] { calls.push_back(world.time().frameCount()); };
  }
};

TEST_F(Invocations, OnceAfterADelayOnGameTime) {
  caller.invoke("Close", 0.1, record());
  EXPECT_TRUE(caller.isInvoking("Close"));
  frame(10);
  EXPECT_THAT(calls, ElementsAre(6u));  // 6 frames of 1/60 s reach 0.1 s
  EXPECT_FALSE(caller.isInvoking("Close"));
}

TEST_F(Invocations, RepeatingWithFirstDelayAndPeriod) {
  caller.invokeRepeating("Tick", 0.5, 0.25, record());
  runFor(1.0);
  // At 60 frames a second the first delay takes 30 frames and each period 15 more.
  EXPECT_THAT(calls, ElementsAre(30u, 45u, 60u));
}

TEST_F(Invocations, TimeScaleZeroHoldsThem) {
  caller.invoke("Close", 0.1, record());
  world.time().setTimeScale(0.0f);
  frame(30);
  EXPECT_TRUE(calls.empty());
  world.time().setTimeScale(1.0f);
  // The 30 frames at scale 0 used up none of the delay, so all 6 frames of it are still to come.
  frame(6);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Invocations, CancelByNameLeavesTheOthers) {
  caller.invoke("A", 0.1, [this] { calls.push_back(1); });
  caller.invoke("B", 0.1, [this] { calls.push_back(2); });
  caller.invoke("A", 0.2, [this] { calls.push_back(3); });
  caller.cancelInvoke("A");
  EXPECT_FALSE(caller.isInvoking("A"));
  // Long enough for the second "A", due after 12 frames, to show itself had it survived.
  frame(20);
  EXPECT_THAT(calls, ElementsAre(2u));
}

// Without a policy an invocation outlives disabling and still fires; with Cancel it is gone as
// soon as setEnabled(false) returns.
TEST_F(Invocations, DisablePolicy) {
  caller.invoke("kept", 0.1, [this] { calls.push_back(1); });
  caller.invoke("dropped", 0.1, [this] { calls.push_back(2); }, InvokeOnDisable::Cancel);
  caller.setEnabled(false);
  EXPECT_TRUE(caller.isInvoking("kept"));
  EXPECT_FALSE(caller.isInvoking("dropped"));
  frame(10);
  EXPECT_THAT(calls, ElementsAre(1u));
}

TEST_F(Invocations, DeactivatingTheObjectCancelsWhatAsksToBeCancelledOnDisable) {
  caller.invoke("dropped", 0.1, record(), InvokeOnDisable::Cancel);
  caller.object().setActive(false);
  frame(10);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Invocations, DieWithTheirBehaviour) {
  caller.invoke("Close", 0.1, record());
  caller.destroy();
  frame(10);
  EXPECT_TRUE(calls.empty());
}

// Even with no delay, "second" must not run in the pass that scheduled it, or a callback that
// reschedules itself could keep that pass going forever. The third frame shows that neither one
// repeats.
TEST_F(Invocations, AnInvocationMaySchedulePastTheCurrentPhase) {
  caller.invoke("first", 0.0, [this] {
    calls.push_back(world.time().frameCount());
    caller.invoke("second", 0.0, record());
  });
  frame(3);
  EXPECT_THAT(calls, ElementsAre(1u, 2u)) << "an invocation scheduled while invoking waits for the next frame";
}

}  // namespace
}  // namespace engine
