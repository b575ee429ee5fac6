// Callback order across activation, deactivation, runtime addition, destroy and scene loads.
#include "support/CallbackRecorder.h"
#include "support/WorldFixture.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::CallbackRecorder;
using testing_support::Journal;

// Pins down the order in which behaviour callbacks run, by letting behaviours append "object.hook"
// entries to a shared journal and comparing it with an exact list. A typical test builds objects,
// drives the world with frame(), then calls take() to read and empty the journal before the next
// step. The expected lists show a frame running pending starts first, then updates, then late
// updates, and finally deferred destruction and scene loads. Parameterised cases change behaviours
// between or during those walks, and the last group swaps scenes and quits.
class Lifecycle : public testing_support::JournalHolder, public testing_support::WorldFixture {
 protected:
  // Hands over the entries and leaves the journal empty, so the next expectation sees just what
  // happened since. Tests also call it and drop the result to discard set-up entries.
  Journal take() { return std::exchange(journal, {}); }
};

TEST_F(Lifecycle, ComponentAddedToActiveObjectIsCreatedAndEnabledAtOnceThenStartsBeforeItsFirstUpdate) {
  SceneObject& object = world.createObject("A");
  object.addComponent<CallbackRecorder>(journal);
  EXPECT_THAT(take(), ElementsAre("A.create", "A.enable"));
  frame();
  EXPECT_THAT(take(), ElementsAre("A.start", "A.update", "A.late"));
  frame();
  EXPECT_THAT(take(), ElementsAre("A.update", "A.late"));
}

TEST_F(Lifecycle, InactiveObjectRunsCreationAtItsFirstActivationOnly) {
  SceneObject& object = world.createObject("A");
  object.setActive(false);
  object.addComponent<CallbackRecorder>(journal);
  // A frame passes with the object off to show that creation waits for activation, not merely for
  // the next frame.
  frame();
  EXPECT_THAT(take(), IsEmpty());

  object.setActive(true);
  EXPECT_THAT(take(), ElementsAre("A.create", "A.enable"));
  object.setActive(false);
  EXPECT_THAT(take(), ElementsAre("A.disable"));
  object.setActive(true);
  EXPECT_THAT(take(), ElementsAre("A.enable"));
  // No frame ran while the component was enabled, so its start is still owed after the off and on
  // cycle, and it is paid once.
  frame();
  EXPECT_THAT(take(), ElementsAre("A.start", "A.update", "A.late"));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  SceneObject& object = world.createObject("A");
  object.setActive(false);
  auto& recorder = object.addComponent<CallbackRecorder>(journal);
  // Switched off before the first activation: activating the object then still creates the
  // component but leaves out enable, and start stays owed until it is enabled.
  recorder.setEnabled(false);
  object.setActive(true);
  EXPECT_THAT(take(), ElementsAre("A.create"));
  frame();
  EXPECT_THAT(take(), IsEmpty());

  recorder.setEnabled(true);
  EXPECT_THAT(take(), ElementsAre("A.enable"));
  frame();
  EXPECT_THAT(take(), ElementsAre("A.start", "A.update", "A.late"));
  recorder.setEnabled(false);
  frame();
  EXPECT_THAT(take(), ElementsAre("A.disable"));
}

TEST_F(Lifecycle, ActivationRunsParentsBeforeChildrenAndSkipsChildrenInactiveThemselves) {
  SceneObject& parent = world.createObject("P");
  parent.setActive(false);
  SceneObject& child = world.createObject("C", &parent);
  SceneObject& hidden = world.createObject("H", &parent);
  hidden.setActive(false);
  parent.addComponent<CallbackRecorder>(journal);
  child.addComponent<CallbackRecorder>(journal);
  hidden.addComponent<CallbackRecorder>(journal);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());

  parent.setActive(true);
  // P finishes both create and enable before C begins. H is missing because its own flag is off,
  // and activating the parent does not touch that flag.
  EXPECT_THAT(take(), ElementsAre("P.create", "P.enable", "C.create", "C.enable"));
  parent.setActive(false);
  EXPECT_THAT(take(), ElementsAre("P.disable", "C.disable"));
}

TEST_F(Lifecycle, BehaviourEnabledDuringUpdateStartsAtTheNextFrame) {
  SceneObject& a = world.createObject("A");
  auto& first = a.addComponent<CallbackRecorder>(journal);
  SceneObject& b = world.createObject("B");
  b.setActive(false);
  b.addComponent<CallbackRecorder>(journal);
  frame();
  take();
  first.whenUpdated = [&] {
    b.setActive(true);
    first.whenUpdated = nullptr;
  };
  frame();
  // B is created and enabled inside A's update but gets neither update nor late here: the start
  // pass for this frame is over, and an unstarted behaviour is skipped.
  EXPECT_THAT(take(), ElementsAre("A.update", "B.create", "B.enable", "A.late"));
  frame();
  EXPECT_THAT(take(), ElementsAre("B.start", "A.update", "B.update", "A.late", "B.late"));
}

TEST_F(Lifecycle, TemplateCopyIsBuiltWholeBeforeAnyCreation) {
  bool sawChildAtCreation = false;
  world.templates().add("Prefabs/pair", [&](SceneObject& root) {
    auto& recorder = root.addComponent<CallbackRecorder>(journal);
    // Runs when the copy is created, after the builder has returned. root is therefore bound to
    // the object itself, and Wheel can be found because creation waits until the builder has added
    // it.
    recorder.whenCreated = [&, &root = root] { sawChildAtCreation = root.findChild("Wheel") != nullptr; };
    SceneObject& wheel = world.createObject("Wheel", &root);
    wheel.addComponent<CallbackRecorder>(journal);
  });
  SceneObject* copy = world.instantiate("Prefabs/pair");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "pair(Clone)");
  EXPECT_TRUE(sawChildAtCreation);
  EXPECT_THAT(take(), ElementsAre("pair(Clone).create", "pair(Clone).enable", "Wheel.create", "Wheel.enable"));
}

TEST_F(Lifecycle, TemplateAuthoredInactiveStaysSilentUntilActivated) {
  world.templates().add("UIPanel/Quiet", [&](SceneObject& root) {
    root.addComponent<CallbackRecorder>(journal);
    // The recorder was added before root was switched off, yet nothing is recorded: callbacks are
    // held back until the builder returns, and by then the object is off.
    root.setActive(false);
  });
  SceneObject* copy = world.instantiate("UIPanel/Quiet");
  ASSERT_NE(copy, nullptr);
  frame();
  EXPECT_THAT(take(), IsEmpty());
  copy->setActive(true);
  EXPECT_THAT(take(), ElementsAre("Quiet(Clone).create", "Quiet(Clone).enable"));
}

TEST_F(Lifecycle, UnknownTemplateIsLoggedAndGivesNothing) {
  log::Capture capture;
  EXPECT_EQ(world.instantiate("Prefabs/missing"), nullptr);
  EXPECT_TRUE(capture.contains("Prefabs/missing"));
}

TEST_F(Lifecycle, DestroyDuringUpdateSkipsTheVictimAndTakesEffectAtTheEndOfTheFrame) {
  SceneObject& a = world.createObject("A");
  auto& killer = a.addComponent<CallbackRecorder>(journal);
  SceneObject& b = world.createObject("B");
  b.addComponent<CallbackRecorder>(journal);
  Ref<SceneObject> victim(b);
  frame();
  take();

  killer.whenUpdated = [&] {
    b.destroy();
    EXPECT_TRUE(victim) << "a destroyed object stays reachable until the end of the frame";
  };
  frame();
  // B is younger than A, so it was still ahead in the walk when destroyed, and gets no update. Its
  // teardown comes after the late updates.
  EXPECT_THAT(take(), ElementsAre("A.update", "A.late", "B.disable", "B.destroy"));
  EXPECT_FALSE(victim);
  // The callback still names b, which is gone by now, so it has to be cleared before another frame
  // calls it.
  killer.whenUpdated = nullptr;
  frame();
  EXPECT_THAT(take(), ElementsAre("A.update", "A.late"));
}

TEST_F(Lifecycle, DestroyingAnObjectDisablesTheWholeSubtreeBeforeDestroyingIt) {
  SceneObject& parent = world.createObject("P");
  SceneObject& child = world.createObject("C", &parent);
  parent.addComponent<CallbackRecorder>(journal);
  auto& childRecorder = child.addComponent<CallbackRecorder>(journal);
  Ref<CallbackRecorder> childRef(childRecorder);
  frame();
  take();
  parent.destroy();
  frame();
  // Two passes over the subtree, parent first in each: by the time the first destroy callback
  // runs, the whole subtree has been disabled.
  EXPECT_THAT(take(), ElementsAre("P.disable", "C.disable", "P.destroy", "C.destroy"));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.behaviourCount(), 0u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
  SceneObject& object = world.createObject("A");
  auto& doomed = object.addComponent<CallbackRecorder>(journal, "doomed");
  object.addComponent<CallbackRecorder>(journal, "kept");
  take();
  doomed.destroy();
  EXPECT_EQ(object.getComponents<CallbackRecorder>().size(), 1u) << "lookups skip a component being destroyed";
  frame();
  // doomed was enabled but not started when it was destroyed, so it gets no start or update, just
  // the disable and destroy that balance its earlier callbacks.
  EXPECT_THAT(take(), ElementsAre("kept.start", "kept.update", "kept.late", "doomed.disable", "doomed.destroy"));
  EXPECT_EQ(object.componentCount(), 1u);
}

TEST_F(Lifecycle, ObjectThatWasNeverActiveIsDestroyedWithoutCallbacks) {
  SceneObject& object = world.createObject("A");
  object.setActive(false);
  object.addComponent<CallbackRecorder>(journal);
  // Teardown callbacks mirror earlier ones: without a create or enable there is nothing to answer
  // with destroy or disable.
  object.destroy();
  frame();
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  log::Capture capture;
  SceneObject& a = world.createObject("A");
  auto& thrower = a.addComponent<CallbackRecorder>(journal);
  // The recorder writes its entry before calling whenUpdated, which is why A.update appears in
  // spite of the throw.
  thrower.whenUpdated = [] { throw std::runtime_error("boom"); };
  SceneObject& b = world.createObject("B");
  b.addComponent<CallbackRecorder>(journal);
  take();
  frame();
  // The exception ends just that one callback: B still updates, and A itself goes on to its late
  // update.
  EXPECT_THAT(take(), ElementsAre("A.start", "B.start", "A.update", "B.update", "A.late", "B.late"));
  EXPECT_TRUE(capture.contains("onUpdate on 'A' threw: boom"));
}

// Throws from one per-frame hook, a std::exception or something that is not one.
class HookThrower : public Behaviour {
 public:
  HookThrower(bool late, bool standard) : late_(late), standard_(standard) {}

 protected:
  void onUpdate() override {
    if (!late_) raise();
  }
  void onLateUpdate() override {
    if (late_) raise();
  }

 private:
  // The int is not derived from std::exception, so a handler for that type misses it and it has no
  // message to log.
  void raise() const {
    if (standard_) throw std::runtime_error("boom");
    throw 7;
  }
  bool late_;
  bool standard_;
};

TEST_F(Lifecycle, ThrowFromUpdateOrLateUpdateIsLoggedByKindAndTheNextBehaviourStillRuns) {
  struct Case {
    bool late;
    bool standard;
    const char* line;
  };
  const Case cases[] = {
      {false, true, "onUpdate on 'T' threw: boom"},
      {false, false, "onUpdate on 'T' threw an unknown exception"},
      {true, true, "onLateUpdate on 'T' threw: boom"},
      {true, false, "onLateUpdate on 'T' threw an unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    log::Capture capture;
    SceneObject& thrower = world.createObject("T");
    thrower.addComponent<HookThrower>(c.late, c.standard);
    SceneObject& after = world.createObject("After");
    after.addComponent<CallbackRecorder>(journal);
    take();
    frame();
    EXPECT_TRUE(capture.contains(c.line));
    EXPECT_THAT(take(), ElementsAre("After.start", "After.update", "After.late"));
    // Both objects go before the next case, and the extra frame is needed for that to take effect;
    // otherwise the old After would add its entries to the next list.
    thrower.destroy();
    after.destroy();
    frame();
    take();
  }
}

TEST_F(Lifecycle, ApplicationFocusAndPauseReachActiveBehavioursOnGainAndLoss) {
  world.createObject("A").addComponent<CallbackRecorder>(journal);
  SceneObject& off = world.createObject("Off");
  off.addComponent<CallbackRecorder>(journal);
  off.setActive(false);
  take();
  // These calls are answered at once, without a frame, and the flag picks the entry: focus false
  // gives blur, pause true gives pause.
  world.sendApplicationFocus(false);
  world.sendApplicationPause(true);
  world.sendApplicationPause(false);
  world.sendApplicationFocus(true);
  EXPECT_THAT(take(), ElementsAre("A.blur", "A.pause", "A.resume", "A.focus"));
}

// Behaviours with only some of the per-frame hooks, writing "<object>.<hook>".
class Noting : public Behaviour {
 public:
  explicit Noting(Journal& journal) : journal_(journal) {}

 protected:
  void note(const char* hook) { journal_.push_back(object().name() + "." + hook); }

 private:
  Journal& journal_;
};
struct UpdateOnly : Noting {
  using Noting::Noting;
  void onUpdate() override { note("update"); }
};
struct LateOnly : Noting {
  using Noting::Noting;
  void onLateUpdate() override { note("late"); }
};
struct GuiOnly : Noting {
  using Noting::Noting;
  void onGui() override { note("gui"); }
};
struct NoHooks : Noting {
  using Noting::Noting;
};
// Declares no hook of its own: a check that looked only at the class itself would miss the
// inherited onUpdate.
struct InheritsUpdate : UpdateOnly {
  using UpdateOnly::UpdateOnly;
};

TEST_F(Lifecycle, EachHookReachesTheBehavioursThatHaveItInCreationOrderFrameAfterFrame) {
  // Behaviours without a hook are left out of it once seen; the others keep their order.
  world.createObject("N").addComponent<NoHooks>(journal);
  world.createObject("U").addComponent<UpdateOnly>(journal);
  world.createObject("L").addComponent<LateOnly>(journal);
  world.createObject("G").addComponent<GuiOnly>(journal);
  world.createObject("I").addComponent<InheritsUpdate>(journal);
  world.createObject("A").addComponent<CallbackRecorder>(journal);
  take();
  frame();
  world.sendGui();
  // N appears nowhere, and each hook is walked separately in creation order: U, I, A for update,
  // then L, A for late. A alone records start, and G waits for sendGui, which is called apart from
  // the frame.
  EXPECT_THAT(take(), ElementsAre("A.start", "U.update", "I.update", "A.update", "L.late", "A.late", "G.gui"));
  // Repeated because the first walk is where hookless behaviours drop out; later walks use the
  // shortened lists and must give the same order.
  for (int i = 0; i < 2; ++i) {
    frame();
    world.sendGui();
    EXPECT_THAT(take(), ElementsAre("U.update", "I.update", "A.update", "L.late", "A.late", "G.gui"));
  }
}

TEST_F(Lifecycle, HookListsFollowBehavioursComingAndGoing) {
  world.createObject("U").addComponent<UpdateOnly>(journal);
  SceneObject& leaving = world.createObject("X");
  leaving.addComponent<UpdateOnly>(journal);
  frame();
  take();
  leaving.destroy();
  world.createObject("V").addComponent<UpdateOnly>(journal);
  frame();
  EXPECT_THAT(take(), ElementsAre("U.update", "V.update"));
  // A newcomer joins each list of a hook it has.
  SceneObject& late = world.createObject("W");
  late.addComponent<UpdateOnly>(journal);
  late.addComponent<LateOnly>(journal);
  frame();
  EXPECT_THAT(take(), ElementsAre("U.update", "V.update", "W.update", "W.late"));
}

// The walks keep switched-off behaviours in their lists and skip them by a state kept beside
// the list: each change of that state, between frames or by an earlier behaviour during the
// walk, must reach the walk that comes next. Three updaters P, Q, R in creation order, started;
// P's update runs `duringWalk` once.
struct WalkChange {
  const char* name;
  std::function<void(UpdateOnly& q, UpdateOnly& r)> beforeFrame;
  std::function<void(UpdateOnly& q, UpdateOnly& r)> duringWalk;
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
};

void PrintTo(const WalkChange& c, std::ostream* out) { *out << c.name; }

class WalkChanges : public Lifecycle, public testing::WithParamInterface<WalkChange> {};

struct RunsOnce : UpdateOnly {
  using UpdateOnly::UpdateOnly;
  std::function<void()> once;
  void onUpdate() override {
    UpdateOnly::onUpdate();
    // once is emptied before the call, so the change happens a single time and the callable stays
    // alive in run while it executes. The entry above is already written, so P.update comes first
    // in the list.
    if (auto run = std::exchange(once, nullptr)) run();
  }
};

TEST_P(WalkChanges, ReachTheNextWalk) {
  RunsOnce& p = world.createObject("P").addComponent<RunsOnce>(journal);
  UpdateOnly& q = world.createObject("Q").addComponent<UpdateOnly>(journal);
  UpdateOnly& r = world.createObject("R").addComponent<UpdateOnly>(journal);
  // Lets all three start and drops those entries, so the lists below hold updates only and Q, when
  // switched back on, owes no start.
  frame();
  take();
  if (GetParam().beforeFrame) GetParam().beforeFrame(q, r);
  if (GetParam().duringWalk) p.once = [&] { GetParam().duringWalk(q, r); };
  frame();
  EXPECT_EQ(take(), GetParam().firstFrame);
  frame();
  EXPECT_EQ(take(), GetParam().secondFrame);
}

// Each row names the change and lists the updates of two frames, the second showing that the
// effect lasts. P is left alone throughout, since it carries the change made during the walk; Q
// and R are younger, so the walk has not reached them when P's update makes it.
const WalkChange kWalkChanges[] = {
    {"Disabled", [](UpdateOnly& q, UpdateOnly&) { q.setEnabled(false); }, nullptr, {"P.update", "R.update"},
     {"P.update", "R.update"}},
    {"ObjectDeactivated", [](UpdateOnly& q, UpdateOnly&) { q.object().setActive(false); }, nullptr,
     {"P.update", "R.update"}, {"P.update", "R.update"}},
    {"DisabledThenEnabledAgain",
     [](UpdateOnly& q, UpdateOnly&) {
       q.setEnabled(false);
       q.setEnabled(true);
     },
     nullptr, {"P.update", "Q.update", "R.update"}, {"P.update", "Q.update", "R.update"}},
    {"Destroyed", [](UpdateOnly& q, UpdateOnly&) { q.destroy(); }, nullptr, {"P.update", "R.update"},
     {"P.update", "R.update"}},
    {"DisabledByAnEarlierOne", nullptr, [](UpdateOnly& q, UpdateOnly&) { q.setEnabled(false); },
     {"P.update", "R.update"}, {"P.update", "R.update"}},
    {"DestroyedByAnEarlierOne", nullptr, [](UpdateOnly&, UpdateOnly& r) { r.object().destroy(); },
     {"P.update", "Q.update"}, {"P.update", "Q.update"}},
    // Already started, so it is called in the same walk once the walk reaches it.
    {"EnabledAgainByAnEarlierOne", [](UpdateOnly& q, UpdateOnly&) { q.setEnabled(false); },
     [](UpdateOnly& q, UpdateOnly&) { q.setEnabled(true); }, {"P.update", "Q.update", "R.update"},
     {"P.update", "Q.update", "R.update"}},
    // Q leaves, the slots close up at the end of the frame: R is still called, and only once.
    {"AnotherOneDestroyedBeforeIt", nullptr, [](UpdateOnly& q, UpdateOnly&) { q.object().destroy(); },
     {"P.update", "R.update"}, {"P.update", "R.update"}},
};

// The case name becomes the test name suffix, so names have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, WalkChanges, testing::ValuesIn(kWalkChanges),
                         [](const testing::TestParamInfo<WalkChange>& info) { return std::string(info.param.name); });

// --- scene loads ---------------------------------------------------------------------------------

class SceneLoad : public Lifecycle {
 protected:
  // Registers the builders without running them; each runs when its scene is loaded. Local and
  // Kept differ in the markPersistent call, which decides who survives the next load.
  void SetUp() override {
    world.registerScene("First", [this](World& w, Scene&) {
      w.createObject("Local").addComponent<CallbackRecorder>(journal);
      SceneObject& kept = w.createObject("Kept");
      kept.addComponent<CallbackRecorder>(journal);
      w.markPersistent(kept);
    });
    world.registerScene("Second", [this](World& w, Scene&) {
      w.createObject("Fresh").addComponent<CallbackRecorder>(journal);
    });
  }
};

TEST_F(SceneLoad, TakesEffectAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  log::Capture capture(log::Level::Info);
  ASSERT_TRUE(world.loadScene("First"));
  // The load happens at the end of this frame, after the walks, so the new behaviours are created
  // and enabled but start one frame later.
  frame();
  EXPECT_EQ(world.activeSceneName(), "First");
  EXPECT_THAT(take(), ElementsAre("Local.create", "Local.enable", "Kept.create", "Kept.enable"));
  frame();
  take();

  world.loadScene("Second");
  EXPECT_EQ(world.activeSceneName(), "First") << "the load waits for the end of the frame";
  // Objects of the old scene still get their full update and late walks, then Local is torn down
  // before the objects of Second are built.
  frame();
  // Behaviours run in creation order, whichever scene holds them.
  EXPECT_THAT(take(), ElementsAre("Local.update", "Kept.update", "Local.late", "Kept.late", "Local.disable",
                                  "Local.destroy", "Fresh.create", "Fresh.enable"));
  EXPECT_EQ(world.activeSceneName(), "Second");
  EXPECT_EQ(world.findObject("Local"), nullptr);
  ASSERT_NE(world.findObject("Kept"), nullptr);
  EXPECT_TRUE(world.findObject("Kept")->scene().isPersistent());
  frame();
  // Kept gets no second create or start, and as the older one it updates ahead of Fresh.
  EXPECT_THAT(take(), ElementsAre("Fresh.start", "Kept.update", "Fresh.update", "Kept.late", "Fresh.late"));
  EXPECT_TRUE(capture.contains("scene Second", "scene"));
}

TEST_F(SceneLoad, UnknownSceneIsRefusedWithALogLine) {
  log::Capture capture;
  EXPECT_FALSE(world.loadScene("Nowhere"));
  EXPECT_TRUE(capture.contains("Nowhere"));
  frame();
  EXPECT_EQ(world.activeSceneName(), "");
}

TEST_F(SceneLoad, QuittingDestroysEverythingWithCallbacks) {
  // Declared outside the inner scope because the callbacks write to it while the world is being
  // destroyed.
  Journal outliving;
  {
    World quitting;
    FrameLoop quittingLoop(quitting);
    bool sawQuitting = false;
    auto& recorder = quitting.createObject("A").addComponent<CallbackRecorder>(outliving);
    recorder.whenDestroyed = [&] { sawQuitting = quitting.isQuitting(); };
    quittingLoop.runFrame(Time::kFixedStep);
    outliving.clear();
    // Leaving the scope quits.
    (void)sawQuitting;
  }
  EXPECT_THAT(outliving, ElementsAre("A.disable", "A.destroy"));
}

}  // namespace
}  // namespace engine
