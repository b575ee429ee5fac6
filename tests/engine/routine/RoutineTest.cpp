// Routines: every wait kind, nesting, stopping, time scale 0 and death with the behaviour.
#include "support/WorldFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// A behaviour whose routines write into a journal as they pass each step.
class Runner : public Behaviour {
 public:
  std::vector<std::string> steps;
  // The frame number is part of the entry, so "b@2" checks both the order and the frame of a step.
  void note(std::string step) { steps.push_back(step + "@" + std::to_string(world().time().frameCount())); }
};

class Routines : public testing_support::WorldFixture {
 protected:
  Runner& runner = world.createObject("runner").addComponent<Runner>();
  // Hands over the journal and leaves it empty, so the next expectation sees only newer steps.
  std::vector<std::string> take() { return std::exchange(runner.steps, {}); }
};

// The routine keeps a reference to its runner across the waits, so the runner must outlive it.
Routine waitsOneFrameEachTime(Runner& r) {
  r.note("a");
  co_await wait::nextFrame();
  r.note("b");
  co_await wait::frames(2);
  r.note("c");
}

// The first step runs inside startRoutine, still in frame 1. One frame later comes "b" in frame 2,
// and two more give "c" in frame 4.
TEST_F(Routines, StartRunsUpToTheFirstWaitAndFrameWaitsCountFrames) {
  frame();  // frame 1
  runner.startRoutine(waitsOneFrameEachTime(runner));
  EXPECT_THAT(take(), ElementsAre("a@1"));
  frame(3);
  EXPECT_THAT(take(), ElementsAre("b@2", "c@4"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

struct SecondsCase {
  const char* name;
  bool unscaled;
  float timeScale;
  double waitSeconds;
  int expectedFrames;  // frames after the start until the routine resumes; -1: never within 120
};

class SecondsWaits : public Routines, public testing::WithParamInterface<SecondsCase> {};

Routine waitSeconds(Runner& r, double seconds, bool unscaled) {
  if (unscaled) {
    co_await wait::unscaledSeconds(seconds);
  } else {
    co_await wait::seconds(seconds);
  }
  r.note("done");
}

TEST_P(SecondsWaits, ResumeOnTheirClock) {
  const SecondsCase& c = GetParam();
  world.time().setTimeScale(c.timeScale);
  runner.startRoutine(waitSeconds(runner, c.waitSeconds, c.unscaled));
  int frames = 0;
  // The cap of 120 frames is 2 seconds, four times the longest wait in the table, so a routine
  // still waiting then is counted as never resuming.
  while (runner.steps.empty() && frames < 120) {
    frame();
    ++frames;
  }
  EXPECT_EQ(runner.steps.empty() ? -1 : frames, c.expectedFrames);
}

// Half a second is 30 frames at 1/60 s, and 15 when game time runs twice as fast. A wait of 0
// seconds still gives up one frame, and unscaled waits take 30 frames at scale 0 as well as at 4.
INSTANTIATE_TEST_SUITE_P(Waits, SecondsWaits,
                         testing::Values(SecondsCase{"scaled", false, 1.0f, 0.5, 30},
                                         SecondsCase{"scaledDoubleSpeed", false, 2.0f, 0.5, 15},
                                         SecondsCase{"scaledZeroNeverEnds", false, 0.0f, 0.5, -1},
                                         SecondsCase{"zeroSecondsWaitsAFrame", false, 1.0f, 0.0, 1},
                                         SecondsCase{"unscaledIgnoresZeroScale", true, 0.0f, 0.5, 30},
                                         SecondsCase{"unscaledIgnoresFastScale", true, 4.0f, 0.5, 30}),
                         [](const auto& info) { return info.param.name; });

// The condition reads the caller's variable on each check, so that variable must live as long as
// the routine waits.
Routine waitsUntil(Runner& r, const bool& flag) {
  co_await wait::until([&flag] { return flag; });
  r.note("flag");
}

// The flag turns true between frames 3 and 4, and the routine sees it in frame 4.
TEST_F(Routines, UntilChecksItsConditionOncePerFrame) {
  bool flag = false;
  runner.startRoutine(waitsUntil(runner, flag));
  frame(3);
  EXPECT_TRUE(runner.steps.empty());
  flag = true;
  frame();
  EXPECT_THAT(take(), ElementsAre("flag@4"));
}

class EndOfFrameProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void onLateUpdate() override { journal->push_back("late"); }
};

Routine waitsEndOfFrame(std::vector<std::string>& journal) {
  co_await wait::endOfFrame();
  journal.push_back("endOfFrame");
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  std::vector<std::string> journal;
  world.createObject("probe").addComponent<EndOfFrameProbe>().journal = &journal;
  frame();
  // Drops what the probe wrote in the first frame, so the journal holds one frame's entries.
  journal.clear();
  // Started outside a frame; the next frame's end resumes it.
  runner.startRoutine(waitsEndOfFrame(journal));
  frame();
  EXPECT_THAT(journal, ElementsAre("late", "endOfFrame"));
}

// Awaiting a child runs it at once, without losing a frame. From depth 2, child 1 is entered in
// frame 1 and ends in frame 2; child 2 and the parent then finish in that same frame.
Routine child(Runner& r, int depth) {
  r.note("child" + std::to_string(depth) + "-in");
  co_await wait::nextFrame();
  if (depth > 1) co_await child(r, depth - 1);
  r.note("child" + std::to_string(depth) + "-out");
}

Routine parent(Runner& r) {
  r.note("parent-in");
  co_await child(r, 2);
  r.note("parent-out");
}

TEST_F(Routines, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  runner.startRoutine(parent(runner));
  frame(3);
  EXPECT_THAT(take(), ElementsAre("parent-in@0", "child2-in@0", "child1-in@1", "child1-out@2", "child2-out@2",
                                  "parent-out@2"));
}

// The stop comes while child 1 is suspended in the innermost wait. No "-out" step may follow,
// neither from the children nor from the parent.
TEST_F(Routines, StopAllEndsTheWholeNestedChain) {
  runner.startRoutine(parent(runner));
  frame();
  runner.stopAllRoutines();
  frame(5);
  EXPECT_THAT(take(), ElementsAre("parent-in@0", "child2-in@0", "child1-in@1"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// The name is taken by value so that the routine owns it; a reference to the caller's temporary
// would dangle after the first wait.
Routine forever(Runner& r, std::string name) {
  for (;;) {
    r.note(name);
    co_await wait::nextFrame();
  }
}

TEST_F(Routines, StopOneLeavesTheOthers) {
  RoutineHandle a = runner.startRoutine(forever(runner, "a"));
  runner.startRoutine(forever(runner, "b"));
  // Discards the "a@0" and "b@0" written when the two routines started.
  take();
  runner.stopRoutine(a);
  EXPECT_FALSE(runner.isRoutineRunning(a));
  frame();
  EXPECT_THAT(take(), ElementsAre("b@1"));
}

// A routine cannot be torn down while its own code is running, so the stop takes hold when it next
// suspends.
Routine stopsItself(Runner& r) {
  r.note("before");
  r.stopAllRoutines();
  r.note("after-stop");  // runs on to the next wait
  co_await wait::nextFrame();
  r.note("never");
}

TEST_F(Routines, RoutineThatStopsItselfEndsAtItsNextWait) {
  runner.startRoutine(stopsItself(runner));
  frame(2);
  EXPECT_THAT(take(), ElementsAre("before@0", "after-stop@0"));
}

struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// The loop never ends by itself, so the guard is destroyed only when the suspended routine is
// freed together with its locals.
Routine holdsGuard(bool& destroyed) {
  Guard guard{&destroyed};
  for (;;) co_await wait::nextFrame();
}

TEST_F(Routines, DieWithTheirBehaviourAndFreeTheirLocals) {
  bool destroyed = false;
  runner.startRoutine(holdsGuard(destroyed));
  runner.destroy();
  EXPECT_FALSE(destroyed) << "the routine lives until destruction takes effect";
  frame();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// Disabling the behaviour leaves the routine running, hence "x@1"; deactivating the object ends it
// for good and takes it off the running count.
TEST_F(Routines, StopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
  runner.startRoutine(forever(runner, "x"));
  runner.setEnabled(false);
  frame();
  EXPECT_THAT(take(), ElementsAre("x@0", "x@1"));
  runner.object().setActive(false);
  frame();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// The handle comes back false and the routine's body never begins, not even up to its first wait.
TEST_F(Routines, CannotStartOnAnInactiveObject) {
  log::Capture capture;
  runner.object().setActive(false);
  EXPECT_FALSE(runner.startRoutine(forever(runner, "x")));
  EXPECT_TRUE(runner.steps.empty());
  EXPECT_TRUE(capture.contains("inactive"));
}

// The wait comes first so that the exception is thrown while the frame resumes the routine, not
// inside startRoutine.
Routine throwsAfterAFrame(Runner& r) {
  co_await wait::nextFrame();
  r.note("throwing");
  throw std::runtime_error("bad chart");
}

// The exception leaves through this co_await, so the line after it is not reached and the whole
// chain ends.
Routine awaitsThrower(Runner& r) {
  co_await throwsAfterAFrame(r);
  r.note("parent-never");
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsItsChain) {
  log::Capture capture;
  runner.startRoutine(awaitsThrower(runner));
  frame(3);
  EXPECT_THAT(take(), ElementsAre("throwing@1"));
  EXPECT_TRUE(capture.contains("bad chart"));
  EXPECT_EQ(world.routines().runningCount(), 0u);
}

// The counter is shared by reference between the runs, while each run keeps its own number in
// mine. Only the first run restarts, which keeps the sequence from restarting forever.
Routine restartsItsOwner(Runner& r, int& generation) {
  const int mine = ++generation;
  r.note("gen" + std::to_string(mine));
  co_await wait::nextFrame();
  // The stop must come before the start, or it would end the new run as well.
  if (mine == 1) {
    // Like a retry: stop every routine of the owner, then start the sequence again.
    r.stopAllRoutines();
    r.startRoutine(restartsItsOwner(r, generation));
  }
  // The stopped first run ends at this wait, so "gen1-end" is never written.
  co_await wait::nextFrame();
  r.note("gen" + std::to_string(mine) + "-end");
}

TEST_F(Routines, ARoutineCanStopItsOwnerAndStartAFreshOne) {
  int generation = 0;
  runner.startRoutine(restartsItsOwner(runner, generation));
  frame(4);
  // The second run starts in frame 1, inside the first one's step, and passes its two waits in
  // frames 2 and 3.
  EXPECT_THAT(take(), ElementsAre("gen1@0", "gen2@1", "gen2-end@3"));
}

}  // namespace
}  // namespace engine
