// The frame runs its phases in the documented order.
#include "support/WorldFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Writes one journal entry from each kind of callback a behaviour can have, so that their order
// within a frame can be compared with the loop's own phases.
class Probe : public Behaviour {
 public:
  // Set by the test right after the component is added. This is early enough because onStart(),
  // the first to use it, runs in the first frame.
  std::vector<std::string>* journal = nullptr;

 protected:
  void onStart() override {
    journal->push_back("start");
    startRoutine(everyFrame());
    invokeRepeating("tick", 0.0, 1.0 / 60.0, [this] { journal->push_back("invocation"); });
  }
  void onUpdate() override { journal->push_back("update"); }
  void onLateUpdate() override { journal->push_back("late"); }
  void onDestroy() override { journal->push_back("destroy"); }

 private:
  // Never returns, but gives up control at each co_await. In a running frame it writes "routine"
  // when it resumes from nextFrame() and "endOfFrame" after the frame has been rendered.
  Routine everyFrame() {
    for (;;) {
      co_await wait::nextFrame();
      journal->push_back("routine");
      co_await wait::endOfFrame();
      journal->push_back("endOfFrame");
    }
  }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> journal;
  World world;
  // The loop calls these hooks at fixed points, so each stands in the journal for a whole phase.
  FrameLoop loop(world, {.input = [&] { journal.push_back("input"); },
                         .physics = [&] { journal.push_back("physics"); },
                         .render = [&] { journal.push_back("render"); },
                         .audio = [&] { journal.push_back("audio"); }});
  world.registerScene("Next", [&](World&, Scene&) { journal.push_back("load"); });
  world.createObject("probe").addComponent<Probe>().journal = &journal;

  // A warm-up frame: it takes care of onStart(), which launches the routine and the repeating
  // call. Clearing the journal afterwards leaves a steady frame to compare.
  loop.runFrame(Time::kFixedStep);
  journal.clear();
  world.mainThread().post([&] { journal.push_back("queue"); });
  // Only requests the change. The running frame finishes first, then the old scene's probe is
  // destroyed, and only then is the new scene loaded.
  world.loadScene("Next");
  loop.runFrame(Time::kFixedStep);

  EXPECT_THAT(journal, ElementsAre("input", "queue", "physics", "update", "routine", "invocation", "late", "render",
                                   "audio", "endOfFrame", "destroy", "load"));
}

}  // namespace
}  // namespace engine
