/*
 * Checks sequences: timelines that place tweens, callbacks and other sequences at set times and
 * drive them together. Tests build a sequence over the fixture's plain floats, advance the clock
 * with frame and runFor, then compare the floats and the journal of callback notes. Between them
 * they cover placement, loops, killing, nesting, destroyed targets and build calls that are
 * refused. A sequence has to be built before its first frame, since later additions are not taken
 * in.
 */
#include "TweenFixture.h"

#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Sequence;
using engine::Tween;
using tween_test::Holder;
using tween_test::TweenFixture;

class Sequences : public TweenFixture {
 protected:
  // Linear easing makes expected values simple fractions of the elapsed time.
  void SetUp() override { tweens().setDefaultEase(Ease::Linear); }

  Tween of(float& x, float end, float duration) {
    // The empty first argument binds the tween to no scene object, so nothing but the sequence or
    // a kill ends it early. The lambdas hold a reference to x, so x must outlive the tween; the
    // fixture's members do.
    return tweens().to<float>({}, [&x] { return x; }, [&x](const float& v) { x = v; }, end, duration);
  }

  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
  Sequence seq = tweens().sequence();
  seq.append(of(a, 1.0f, 0.5f))                // 0 .. 0.5
      .append(of(b, 1.0f, 0.5f))               // 0.5 .. 1
      .join(of(c, 1.0f, 0.25f))                // 0.5 .. 0.75
      .appendInterval(0.25f)                   // length 1.25
      .appendCallback(note("cb 1.25"))
      .insertCallback(0.1f, note("cb 0.1"))
      .insertCallback(0.0f, note("cb 0"))
      .insert(0.2f, of(d, 1.0f, 0.1f))         // 0.2 .. 0.3
      .whenCompleted(note("done"));

  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"cb 0"}));
  // One frame has already run, so its length is taken off to arrive at 0.1 in total.
  runFor(0.1 - 1.0 / 60.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"cb 0", "cb 0.1"}));
  EXPECT_NEAR(a, 0.2f, 1e-4f);
  runFor(0.15);  // 0.25
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  // The inserted tween runs from 0.2 to 0.3, so at 0.25 it is halfway.
  EXPECT_NEAR(d, 0.5f, 1e-4f);
  EXPECT_EQ(b, 0.0f);
  b = 0.5f;      // B has not started: it will start from here
  runFor(0.25);  // 0.5
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(b, 0.5f);
  runFor(0.25);  // 0.75
  // Starting from 0.5, b has half of the remaining way behind it: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(b, 0.75f, 1e-4f);
  EXPECT_EQ(c, 1.0f);
  runFor(0.25);  // 1.0
  EXPECT_EQ(b, 1.0f);
  // The timeline has reached 1.0 and both tweens are done, but the interval still holds back the
  // last callback.
  EXPECT_EQ(journal.size(), 2u);
  runFor(0.25);  // 1.25
  EXPECT_EQ(journal, (std::vector<std::string>{"cb 0", "cb 0.1", "cb 1.25", "done"}));
  EXPECT_FALSE(seq.isActive());
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Sequences, PrependMovesEverythingLater) {
  Sequence seq = tweens().sequence();
  // The prepended tween takes 0 to 0.25 and pushes the other to 0.25 to 0.75, so a is halfway at
  // 0.5.
  seq.append(of(a, 1.0f, 0.5f)).prepend(of(b, 1.0f, 0.25f));
  runFor(0.25);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(a, 0.0f);
  runFor(0.25);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  runFor(0.25);
  EXPECT_EQ(a, 1.0f);
}

TEST_F(Sequences, RestartLoopsPutChildrenBackInOrder) {
  // Two children drive the same value one after the other; each loop starts from 0 again.
  int callbacks = 0;
  Sequence seq = tweens().sequence();
  seq.append(of(a, 1.0f, 0.5f)).append(of(a, 2.0f, 0.5f)).insertCallback(0.25f, [&] { ++callbacks; }).loops(2);
  runFor(0.75);
  // The second child picks up where the first ended and runs from 1 to 2, so at 0.75 it stands at
  // 1.5.
  EXPECT_NEAR(a, 1.5f, 1e-4f);
  runFor(0.5);  // 1.25: a quarter into loop 1
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  runFor(0.75);
  EXPECT_EQ(a, 2.0f);
  // The callback at 0.25 fires once per loop.
  EXPECT_EQ(callbacks, 2);
}

TEST_F(Sequences, YoyoLoopsPlayBackwardsQuietlyAndEndOnTheExactStart) {
  a = 0.3f;
  int atZero = 0, midway = 0, childCompletions = 0;
  Sequence seq = tweens().sequence();
  seq.append(of(a, 0.9f, 0.5f).whenCompleted([&] { ++childCompletions; }))
      .append(of(b, 1.0f, 0.5f))
      .insertCallback(0.0f, [&] { ++atZero; })
      .insertCallback(0.5f, [&] { ++midway; })
      .loops(3, LoopMode::Yoyo);
  runFor(1.5);  // forward, then back to 0.5
  // One loop lasts 1 s, so at 1.5 the second loop has played back to 0.5: b is undone and a is
  // still at its end.
  EXPECT_NEAR(a, 0.9f, 1e-5f);
  EXPECT_NEAR(b, 0.0f, 1e-5f);
  runFor(0.5);  // back at the start
  // Exact, not merely near: playing backwards ends on the captured start value and not on a
  // computed one.
  EXPECT_EQ(a, 0.3f);
  runFor(1.0);  // the third loop plays forward again
  EXPECT_EQ(a, 0.9f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(atZero, 2);          // the forward loops 0 and 2
  EXPECT_EQ(midway, 2);
  // Passing a child's end backwards does not count as completing it, so the two forward loops give
  // two completions.
  EXPECT_EQ(childCompletions, 2);

  // An even count ends exactly where it began.
  a = 0.3f;
  b = 0.0f;
  tweens().sequence().append(of(a, 0.9f, 0.5f)).append(of(b, 1.0f, 0.5f)).loops(2, LoopMode::Yoyo);
  runFor(2.0);
  EXPECT_EQ(a, 0.3f);
  EXPECT_EQ(b, 0.0f);
}

TEST_F(Sequences, TheSequenceEaseBendsTheWholeTimelineAndItsDelayWaits) {
  Sequence seq = tweens().sequence();
  // The delay comes before the eased time. After it, 0.5 s of the 1 s length maps to 0.5 squared =
  // 0.25 on the timeline, which is the middle of the first child.
  seq.append(of(a, 1.0f, 0.5f)).append(of(b, 1.0f, 0.5f)).ease(Ease::InQuad).delay(0.5f);
  runFor(0.5);
  EXPECT_EQ(a, 0.0f);
  runFor(0.5);  // half the sequence's time is a quarter of its timeline
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(b, 0.0f);
  runFor(0.5);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Sequences, ChildrenAreDrivenByTheSequenceOnly) {
  Tween child = of(a, 1.0f, 1.0f);
  Sequence seq = tweens().sequence();
  seq.append(child);
  // Once appended, a tween no longer obeys its own handle: these three calls have no effect, and
  // it runs on with the sequence until seq.kill() ends it.
  child.pause();
  child.kill();
  child.restart();
  runFor(0.5);
  EXPECT_TRUE(child.isActive());
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  seq.pause();
  runFor(0.25);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  seq.kill();
  EXPECT_FALSE(child.isActive());
}

TEST_F(Sequences, KillWithCompletionFinishesEveryChild) {
  Sequence seq = tweens().sequence();
  seq.append(of(a, 0.7f, 0.5f).whenCompleted(note("a.complete")).whenKilled(note("a.kill")))
      .append(of(b, 0.3f, 0.5f).whenStarted(note("b.start")).whenCompleted(note("b.complete")))
      .appendCallback(note("callback"))
      .whenCompleted(note("seq.complete"))
      .whenKilled(note("seq.kill"));
  runFor(0.25);
  // Passing true runs the rest of the timeline before killing. The child that has not begun is
  // started first, so its start note still appears, and the sequence reports its kill before the
  // child does.
  seq.kill(true);
  EXPECT_EQ(a, 0.7f);
  EXPECT_EQ(b, 0.3f);
  const std::vector<std::string> expected = {"a.complete", "b.start",       "b.complete", "callback",
                                             "seq.complete", "seq.kill",    "a.kill"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Sequences, SequencesNest) {
  Sequence inner = tweens().sequence();
  inner.append(of(b, 1.0f, 0.25f)).append(of(c, 1.0f, 0.25f));
  Sequence outer = tweens().sequence();
  // One outer loop lasts 1 s, with the inner sequence filling 0.5 to 1. At 0.75 the inner one is
  // halfway, so b is done and c has not begun.
  outer.append(of(a, 1.0f, 0.5f)).append(inner).loops(2);
  runFor(0.75);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 0.0f);
  runFor(0.5);  // 0.25 into the second loop
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  // The new loop has put the nested children back to their starts, although the inner sequence's
  // turn has not come yet.
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  runFor(0.75);
  EXPECT_EQ(c, 1.0f);
  EXPECT_FALSE(inner.isActive());
}

TEST_F(Sequences, AChildWhoseTargetIsDestroyedStopsAndTheRestGoesOn) {
  auto& object = world.createObject("piece");
  auto& holder = object.addComponent<Holder>();
  Sequence seq = tweens().sequence();
  seq.append(tweenHolder(holder, 1.0f, 1.0f)).join(of(a, 1.0f, 1.0f));
  runFor(0.25);
  // Remembers how often the holder's setter has run, so that any write after the destruction would
  // show up.
  const int sets = holderSets;
  object.destroy();
  runFor(0.75);
  EXPECT_EQ(holderSets, sets);
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(seq.isActive());
}

TEST_F(Sequences, ASequenceBoundToATargetDiesWithIt) {
  auto& object = world.createObject("owner");
  Sequence seq = tweens().sequence(object);
  seq.append(of(a, 1.0f, 1.0f)).appendCallback(note("never"));
  runFor(0.25);
  object.destroy();
  runFor(1.0);
  EXPECT_TRUE(journal.empty());
  // The tween itself has no target. It stops because its sequence is bound to the destroyed
  // object, which also keeps the callback from firing.
  EXPECT_LT(a, 0.5f);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Sequences, ARiseAndFallOfTheSameAxisEndsExactlyAtTheStartHeight) {
  auto& piece = world.createObject("half");
  piece.transform().setLocalPosition({1.5f, 0.37f, 2.0f});
  bool finished = false;
  Sequence seq = tweens().sequence(piece);
  // The rise is relative, from 0.37 to 5.37, and the fall is given the absolute start height. This
  // lets the test demand exactly 0.37 at the end, which adding and subtracting 5 in floats might
  // miss.
  seq.append(engine::tween::localMoveY(piece.transform(), 5.0f, 0.25f).relative().ease(Ease::OutCirc))
      .insert(0.25f, engine::tween::localMoveY(piece.transform(), 0.37f, 0.5f).ease(Ease::InCirc))
      .join(engine::tween::localMoveZ(piece.transform(), 50.0f, 0.5f).relative())
      .whenCompleted([&] { finished = true; });
  runFor(0.25);
  EXPECT_EQ(piece.transform().localPosition().y, 0.37f + 5.0f);
  runFor(0.5);
  EXPECT_TRUE(finished);
  EXPECT_EQ(piece.transform().localPosition().y, 0.37f);
  EXPECT_EQ(piece.transform().localPosition().z, 52.0f);
}

TEST_F(Sequences, AKeptSequenceRestartsFromItsCapturedStarts) {
  Sequence seq = tweens().sequence();
  // Without autoKill(false) the sequence would be gone once it completes, and restart would have
  // nothing to act on.
  seq.append(of(a, 1.0f, 0.5f).relative()).autoKill(false);
  runFor(0.5);
  EXPECT_EQ(a, 1.0f);
  seq.restart();
  EXPECT_EQ(a, 0.0f);  // relative to the first start, not to where it is now
  runFor(0.5);
  // It ends at 1 again and not at 2, so the relative target is not added a second time.
  EXPECT_EQ(a, 1.0f);
}

TEST_F(Sequences, BadBuildsAreIgnored) {
  Tween started = of(a, 1.0f, 1.0f);
  frame();
  Tween shared = of(b, 1.0f, 0.5f);
  Sequence first = tweens().sequence();
  Sequence second = tweens().sequence();
  // Only the first append counts. The started tween is refused because it has already run a frame,
  // and a sequence cannot contain itself.
  first.append(shared).append(started).append(first);
  // The shared tween already belongs to the first sequence, so this append is ignored as well, and
  // the second sequence holds just the first, 0.5 s long.
  second.append(shared).append(first);  // `first` may still join: it has not started
  frame();
  second.append(of(c, 1.0f, 0.5f));  // too late: second has started; c plays on its own
  runFor(0.5);
  EXPECT_FALSE(second.isActive());  // still only as long as `first`
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  runFor(0.5);
  EXPECT_EQ(a, 1.0f);  // the started tween went on by itself
}

TEST_F(Sequences, AnEmptySequenceCompletesAtOnce) {
  // With no length to play, the first frame both starts and completes it.
  tweens().sequence().whenCompleted(note("done"));
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

}  // namespace
