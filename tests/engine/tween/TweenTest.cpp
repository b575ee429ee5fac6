/*
 * Drives tweens through a world stepped in frames of 1/60 s and checks what they leave behind. A
 * test makes a tween from a getter, a setter, an end value and a duration, or makes a delayed
 * call, moves time on with frame() or runFor(), then compares the driven value, the callback
 * counts or journal, and the handle's state. No time passes between those calls, so the expected
 * numbers follow from the frame count. Tests that check midpoints by simple proportion choose the
 * linear ease, since the default is out-quad. End values are compared exactly, midpoints with a
 * tolerance.
 */
#include "TweenFixture.h"

#include "engine/math/Euler.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::Ease;
using engine::LoopMode;
using engine::Tween;
using tween_test::Holder;
using tween_test::TweenFixture;

using Tweens = TweenFixture;

// --- values ------------------------------------------------------------------------------------

TEST_F(Tweens, EveryValueTypeEndsOnItsExactEndValue) {
  // Awkward numbers, an eased curve and a length that is no whole number of frames.
  float f = 0.1f;
  glm::vec2 v2(0.1f, -3.3f);
  glm::vec3 v3(0.7f, 1e-3f, 12345.6f);
  glm::vec4 v4(0.2f, 0.4f, 0.6f, 0.8f);
  engine::Color color{0.9f, 0.1f, 0.3f, 1.0f};
  glm::quat q = engine::quatFromEuler({10, 20, 30});

  const float endF = 0.3f;
  const glm::vec2 endV2(-0.7f, 2.9f);
  const glm::vec3 endV3(-0.1f, 0.3f, -9876.5f);
  const glm::vec4 endV4(0.3f, 0.1f, 0.7f, 0.0f);
  const engine::Color endColor{0.13f, 0.77f, 0.51f, 0.33f};
  const glm::quat endQ = engine::quatFromEuler({-40, 170, 5});

  auto& t = tweens();
  // 0.71 s is 42.6 frames, so the last step runs past the end. Exact equality then needs the end
  // value itself to be written, not an interpolation that lands close to it.
  t.to<float>({}, [&] { return f; }, [&](const float& x) { f = x; }, endF, 0.71f).ease(Ease::InOutBack);
  t.to<glm::vec2>({}, [&] { return v2; }, [&](const glm::vec2& x) { v2 = x; }, endV2, 0.71f);
  t.to<glm::vec3>({}, [&] { return v3; }, [&](const glm::vec3& x) { v3 = x; }, endV3, 0.71f).ease(Ease::OutElastic);
  t.to<glm::vec4>({}, [&] { return v4; }, [&](const glm::vec4& x) { v4 = x; }, endV4, 0.71f);
  t.to<engine::Color>({}, [&] { return color; }, [&](const engine::Color& x) { color = x; }, endColor, 0.71f);
  t.to<glm::quat>({}, [&] { return q; }, [&](const glm::quat& x) { q = x; }, endQ, 0.71f).ease(Ease::InOutSine);

  // 20 frames are 0.33 s, less than half of the duration. Without this check, tweens that jumped
  // straight to the end would pass too.
  frame(20);
  EXPECT_NE(f, endF);
  EXPECT_NE(q, endQ);
  runFor(0.71);
  EXPECT_EQ(f, endF);
  EXPECT_EQ(v2, endV2);
  EXPECT_EQ(v3, endV3);
  EXPECT_EQ(v4, endV4);
  EXPECT_EQ(color, endColor);
  EXPECT_EQ(q, endQ);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

// From yaw 170 to -170 is 340 degrees back through 0 but only 20 through 180. Half of the short
// way is 170 + 10 = 180.
TEST_F(Tweens, RotationsTakeTheShorterArc) {
  glm::quat q = engine::quatFromEuler({0, 170, 0});
  tweens()
      .to<glm::quat>({}, [&] { return q; }, [&](const glm::quat& x) { q = x; }, engine::quatFromEuler({0, -170, 0}), 1.0f)
      .ease(Ease::Linear);
  runFor(0.5);
  // Through 180, not back through 0.
  EXPECT_NEAR(engine::eulerFromQuat(q).y, 180.0f, 0.01f);
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndCanBeChanged) {
  EXPECT_EQ(tweens().defaultEase(), Ease::OutQuad);
  Tween first = tweenValue(1.0f, 1.0f);
  runFor(0.5);
  // Out-quad is 1 - (1 - t)², so half the time gives 1 - 0.25 = 0.75.
  EXPECT_NEAR(value, 0.75f, 1e-4f);
  // Both tweens write the same float, so the first must be gone before the second is measured.
  first.kill();

  tweens().setDefaultEase(Ease::Linear);
  value = 0.0f;
  tweenValue(1.0f, 1.0f);
  runFor(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(Tweens, ACurveCanStandInForTheEase) {
  // The curve maps time 0.5 to 0.125, and 0.125 of the way from 0 to 10 is 1.25.
  tweenValue(10.0f, 1.0f).ease([](float t) { return t * t * t; });
  runFor(0.5);
  EXPECT_NEAR(value, 1.25f, 1e-3f);
  runFor(0.5);
  EXPECT_EQ(value, 10.0f);
}

// --- timing and the start value ----------------------------------------------------------------

TEST_F(Tweens, StartValueIsReadWhenTheDelayEndsNotWhenMade) {
  value = 1.0f;
  tweenValue(2.0f, 0.5f).delay(0.5f).ease(Ease::Linear).whenStarted(note("start"));
  runFor(0.25);
  EXPECT_EQ(sets, 0);  // nothing touched during the delay
  value = 5.0f;        // the start value moves before the tween starts
  runFor(0.25);
  // The frame that ends the delay fires the start callback and shows progress 0, so the value is
  // still 5. A quarter second later, half of the way from 5 to 2 gives 3.5.
  EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
  EXPECT_EQ(value, 5.0f);
  runFor(0.25);
  EXPECT_NEAR(value, 3.5f, 1e-4f);
  runFor(0.25);
  EXPECT_EQ(value, 2.0f);
}

TEST_F(Tweens, ATweenMadeDuringAFrameStartsThereAndCountsTimeFromTheNextFrame) {
  // The same "0.2 s later" as a timed invocation scheduled at the same moment.
  auto& host = world.createObject("host").addComponent<Holder>();
  frame(2);
  // The zero-delay invocation below runs in the next frame, whose number is one above the current
  // count.
  const uint64_t madeAt = world.time().frameCount() + 1;
  uint64_t startedAt = 0, tweenFired = 0, invokeFired = 0;
  host.invoke("make", 0.0, [&] {
    tweens()
        .delayedCall(0.2f, [&] { tweenFired = world.time().frameCount(); })
        .whenStarted([&] { startedAt = world.time().frameCount(); });
    host.invoke("later", 0.2, [&] { invokeFired = world.time().frameCount(); });
  });
  frame(20);
  EXPECT_EQ(startedAt, madeAt);
  // 0.2 s is 12 frames. The frame in which the call is made adds no time, otherwise it would fire
  // one frame earlier.
  EXPECT_EQ(tweenFired, madeAt + 12);
  EXPECT_EQ(invokeFired, tweenFired);
}

TEST_F(Tweens, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWait) {
  float scaled = 0.0f;
  bool called = false;
  tweens().to<float>({}, [&] { return scaled; }, [&](const float& x) { scaled = x; }, 1.0f, 0.5f);
  tweenValue(1.0f, 0.5f).unscaled();
  // The trailing true puts this delayed call on unscaled time, as unscaled() does for the tween
  // above.
  tweens().delayedCall(0.3f, [&] { called = true; }, true);
  world.time().setTimeScale(0.0f);
  runFor(0.5);
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(called);
  EXPECT_EQ(scaled, 0.0f);
  world.time().setTimeScale(1.0f);
  // No time reached the scaled tween while the scale was 0, so it still needs its full 0.5 s.
  runFor(0.5);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(Tweens, ATweenCanBeSwitchedToUnscaledTimeAfterItIsMade) {
  bool called = false;
  Tween timer = tweens().delayedCall(0.2f, [&] { called = true; });
  world.time().setTimeScale(0.0f);
  runFor(0.5);
  EXPECT_FALSE(called);
  timer.unscaled();
  // The half second at scale 0 is not credited after the switch; the timer waits its whole 0.2 s
  // from here.
  runFor(0.2);
  EXPECT_TRUE(called);
}

// --- relative and from -------------------------------------------------------------------------

TEST_F(Tweens, RelativeAndFrom) {
  // Relative adds the given value to the start, 2 + 3 = 5. From swaps the two ends, so the tween
  // begins at the given value and finishes at the 2 it read; with both set it runs from 5 to 2.
  struct Case {
    const char* name;
    bool relative, from;
    float first, last;  // value shown in the first frame and at the end
  };
  // The value is 2 when the tween starts; the given value is 3.
  const Case cases[] = {
      {"plain", false, false, 2.0f, 3.0f},
      {"relative", true, false, 2.0f, 5.0f},
      {"from", false, true, 3.0f, 2.0f},
      {"relative from", true, true, 5.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 2.0f;
    Tween tween = tweenValue(3.0f, 1.0f).relative(c.relative).from(c.from).ease(Ease::Linear).delay(0.1f);
    runFor(0.1);  // the frame that starts it
    EXPECT_NEAR(value, c.first, 1e-6f);
    runFor(1.0);
    EXPECT_EQ(value, c.last);
    // Auto-kill is on unless switched off, so a completed tween's handle goes inactive.
    EXPECT_FALSE(tween.isActive());
  }
}

// --- loops -------------------------------------------------------------------------------------

TEST_F(Tweens, EveryLoopModeEndsOnItsExactValue) {
  struct Case {
    LoopMode mode;
    int loops;
    // 0.75 s is halfway through the second loop. Restart runs 0.1 to 0.7 again and yoyo runs back
    // from 0.7 to 0.1, both at 0.4 there; incremental goes on from 0.7 to 1.3 and stands at 1.0.
    float atThreeQuarters;  // 0.75 s into loops of 0.5 s
    float last;
  };
  const float start = 0.1f, end = 0.7f;  // not representable steps: no drift allowed
  const Case cases[] = {
      {LoopMode::Restart, 1, end, end},
      {LoopMode::Restart, 3, 0.4f, end},
      {LoopMode::Yoyo, 2, 0.4f, start},
      {LoopMode::Yoyo, 3, 0.4f, end},
      {LoopMode::Incremental, 3, 1.0f, start + (end - start) * 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " loops " << c.loops);
    value = start;
    int loopsDone = 0, completed = 0;
    tweenValue(end, 0.5f)
        .ease(Ease::Linear)
        .loops(c.loops, c.mode)
        .whenLoopDone([&] { ++loopsDone; })
        .whenCompleted([&] { ++completed; });
    runFor(0.75);
    // A single loop has already ended by 0.75 s and has no second loop to look into.
    if (c.loops > 1) {
      EXPECT_NEAR(value, c.atThreeQuarters, 1e-5f);
    }
    // Together with the 0.75 s above this makes 0.5 * loops + 1.0, one second past the end
    // whatever the loop count, so surplus loop or completion callbacks would show.
    runFor(0.5 * c.loops - 0.75 + 1.0);
    EXPECT_EQ(value, c.last);
    EXPECT_EQ(loopsDone, c.loops);
    EXPECT_EQ(completed, 1);
  }
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Tweens, EndlessLoopsKeepGoing) {
  int loopsDone = 0;
  Tween tween = tweenValue(1.0f, 0.2f).ease(Ease::Linear).loops(-1, LoopMode::Yoyo).whenLoopDone([&] { ++loopsDone; });
  runFor(10.1);
  EXPECT_TRUE(tween.isPlaying());
  // 10.1 s holds 50.5 loops of 0.2 s. Loop 50, counted from 0, is even and so runs forward, which
  // puts the value at 0.5. Progress is measured within the current loop, not over the whole run.
  EXPECT_EQ(loopsDone, 50);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_NEAR(tween.progress(), 0.5f, 1e-4f);
}

TEST_F(Tweens, SeveralLoopEndsInOneFrameEachFire) {
  int loopsDone = 0;
  // One frame is 0.0167 s, so the loop ends at 0.004, 0.008, 0.012 and 0.016 s fall into the first
  // frame and the one at 0.020 s into the second.
  tweenValue(1.0f, 0.004f).loops(5).whenLoopDone([&] { ++loopsDone; });
  frame();
  EXPECT_EQ(loopsDone, 4);
  frame();
  EXPECT_EQ(loopsDone, 5);
  EXPECT_EQ(value, 1.0f);
}

// --- controls ----------------------------------------------------------------------------------

TEST_F(Tweens, RestartGoesBackToTheCapturedStartEvenAfterTheTargetMoved) {
  tweens().setDefaultEase(Ease::Linear);
  int starts = 0, completions = 0;
  // With auto-kill off, a finished tween stays in the manager and keeps its captured start, which
  // restart() needs.
  Tween tween = tweenValue(10.0f, 1.0f).autoKill(false).whenStarted([&] { ++starts; }).whenCompleted([&] {
    ++completions;
  });
  runFor(1.0);
  EXPECT_EQ(value, 10.0f);
  EXPECT_TRUE(tween.isActive());  // kept: auto-kill is off
  EXPECT_TRUE(tween.isComplete());
  EXPECT_FALSE(tween.isPlaying());
  frame(5);
  EXPECT_EQ(value, 10.0f);

  value = 5.0f;  // something else moved it
  tween.restart();
  EXPECT_EQ(value, 0.0f);  // at once, the start captured at the first play
  runFor(0.5);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  runFor(0.5);
  EXPECT_EQ(value, 10.0f);
  // The start callback belongs to the tween's life, not to a run: a restart does not fire it
  // again, while completion fires once per run.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, RestartReplaysTheDelayUnlessAskedNotTo) {
  tweens().setDefaultEase(Ease::Linear);
  Tween tween = tweenValue(1.0f, 0.5f).delay(0.5f).autoKill(false);
  runFor(1.0);
  tween.restart();
  runFor(0.5);
  // restart() wrote 0 at once, and the 0.5 s since then were used up by the replayed delay.
  EXPECT_EQ(value, 0.0f);  // waited through the delay
  // Passing false skips the delay, so 0.25 s later the 0.5 s tween is already halfway.
  tween.restart(false);
  runFor(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(Tweens, RewindGoesBackToTheStartAndPauses) {
  tweens().setDefaultEase(Ease::Linear);
  Tween tween = tweenValue(1.0f, 1.0f);
  runFor(0.5);
  tween.rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(tween.isPlaying());
  frame(10);
  EXPECT_EQ(value, 0.0f);
  // Play continues from time zero after the rewind, so 0.25 s gives 0.25, not the 0.75 that the
  // earlier half second would add up to.
  tween.play();
  runFor(0.25);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(Tweens, PausedTweensHoldAndResume) {
  tweens().setDefaultEase(Ease::Linear);
  // Paused before its first frame, the tween never calls its setter, and the paused time does not
  // count as elapsed.
  Tween tween = tweenValue(1.0f, 1.0f).pause();
  runFor(0.5);
  EXPECT_EQ(sets, 0);
  EXPECT_FALSE(tween.isPlaying());
  tween.play();
  runFor(0.5);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_NEAR(tween.elapsed(), 0.5f, 1e-4f);
  EXPECT_NEAR(tween.progress(), 0.5f, 1e-4f);
  tween.pause();
  const float held = value;
  runFor(0.5);
  EXPECT_EQ(value, held);
}

TEST_F(Tweens, KillWithAndWithoutCompletion) {
  tweens().setDefaultEase(Ease::Linear);
  Tween plain = tweenValue(1.0f, 1.0f).whenCompleted(note("plain.complete")).whenKilled(note("plain.kill"));
  runFor(0.5);
  plain.kill();
  // A plain kill leaves the value where it stood and fires only the kill callback, not completion.
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_FALSE(plain.isActive());
  EXPECT_EQ(journal, (std::vector<std::string>{"plain.kill"}));

  journal.clear();
  value = 0.3f;
  Tween completed = tweenValue(0.9f, 1.0f)
                        .loops(3, LoopMode::Yoyo)
                        .whenStarted(note("start"))
                        .whenCompleted(note("complete"))
                        .whenKilled(note("kill"));
  // Killing with completion must first start the tween, which is why "start" is journalled, then
  // jump to where the last loop would end. Three yoyo loops go there, back and there again, so
  // that is 0.9 and not the 0.3 it began at.
  completed.kill(true);  // before it even started
  EXPECT_EQ(value, 0.9f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Tweens, KillingAnEndlessTweenWithCompletionEndsItsCurrentLoop) {
  Tween tween = tweenValue(1.0f, 1.0f).loops(-1, LoopMode::Yoyo);
  runFor(1.5);  // in the second loop, heading back
  // An endless tween has no last loop to jump to, so the current one counts. The second yoyo loop
  // runs from 1 to 0.
  tween.kill(true);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(Tweens, HandlesAreWeak) {
  Tween tween = tweenValue(1.0f, 1.0f);
  Tween copy = tween;
  tween.kill();
  frame();
  // The slot is reused by the next tween; the old handles must not reach it.
  Tween next = tweenValue(2.0f, 1.0f);
  // Control and setting calls on a dead handle do nothing but still return a handle, so chains
  // keep working.
  copy.pause().restart().rewind().kill(true);
  copy.duration(5.0f).ease(Ease::InBack);
  EXPECT_FALSE(copy.isActive());
  EXPECT_EQ(copy.progress(), 0.0f);
  EXPECT_TRUE(next.isPlaying());
  Tween empty;
  empty.kill();
  EXPECT_FALSE(empty.isPlaying());
}

TEST_F(Tweens, AHandleOutlivingItsManagerIsHarmless) {
  Tween survivor;
  {
    engine::World other;
    float x = 0.0f;
    // The manager and the captured x both end with this block while the handle lives on, so the
    // later calls must not reach either.
    survivor = other.tweens().to<float>({}, [&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f);
  }
  survivor.kill();
  EXPECT_FALSE(survivor.isActive());
}

// --- targets -----------------------------------------------------------------------------------

TEST_F(Tweens, ADestroyedTargetKillsItsTweensSilently) {
  auto& object = world.createObject("box");
  auto& holder = object.addComponent<Holder>();
  bool destroyed = false;
  int callbacksAfter = 0;
  // Updates before the destroy are expected, so only calls made once the flag is set are counted.
  auto after = [&] { callbacksAfter += destroyed ? 1 : 0; };
  Tween tween = tweenHolder(holder, 1.0f, 1.0f).whenCompleted(after).whenKilled(after).whenUpdated(after);
  Tween timer = tweens().delayedCall(0.5f, after, false, object).whenKilled(after);
  runFor(0.25);
  const int setsBefore = holderSets;
  // If the tween had not written anything yet, the equality after the destroy would prove nothing.
  ASSERT_GT(setsBefore, 0);
  object.destroy();  // takes effect at the end of the next frame; the tween stops at once
  destroyed = true;
  frame();
  EXPECT_EQ(holderSets, setsBefore);
  EXPECT_FALSE(tween.isActive());
  EXPECT_FALSE(timer.isActive());
  runFor(1.0);  // the holder's memory is gone now: the sanitizers watch this
  EXPECT_EQ(callbacksAfter, 0);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Tweens, ADestroyedComponentKillsTweensBoundToIt) {
  auto& object = world.createObject("box");
  auto& holder = object.addComponent<Holder>();
  Tween tween = tweenHolder(holder, 1.0f, 1.0f);
  // Bound to the object rather than the component, this tween must outlive the holder. Six frames
  // are far from its 1 s end, so it cannot have finished by itself.
  Tween onObject = tweenValue(1.0f, 1.0f, object);
  frame(3);
  holder.destroy();
  frame(3);
  EXPECT_FALSE(tween.isActive());
  EXPECT_TRUE(onObject.isActive());
}

TEST_F(Tweens, ControllingATweenOfADestroyedTargetDoesNothing) {
  auto& object = world.createObject("box");
  auto& holder = object.addComponent<Holder>();
  // The tween is complete but kept, so restart() and kill(true) would both write to the holder if
  // its target were not checked. No frame runs after destroy(), so the check cannot wait for one.
  Tween tween = tweenHolder(holder, 1.0f, 1.0f).autoKill(false);
  runFor(1.0);
  const int sets = holderSets;
  object.destroy();
  tween.restart();
  tween.kill(true);
  EXPECT_EQ(holderSets, sets);
  EXPECT_FALSE(tween.isActive());
}

TEST_F(Tweens, BindingToAnExpiredRefMakesADeadTween) {
  engine::Ref<engine::SceneObject> gone;
  {
    auto& object = world.createObject("short-lived");
    gone = engine::Ref<engine::SceneObject>(object);
    object.destroy();
    frame();
  }
  ASSERT_FALSE(gone);
  // An expired reference is not the same as no target: with {} the tween would run, here it must
  // never call its setter.
  tweenValue(1.0f, 0.1f, gone);
  frame(10);
  EXPECT_EQ(sets, 0);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

// --- callbacks ---------------------------------------------------------------------------------

TEST_F(Tweens, CallbackOrderOverALife) {
  // The delay is one frame and a loop two, so the tween ends in frame 5 and the sixth must add
  // nothing. Between loops, "loop" comes before the update that shows the next loop's start; at
  // the very end, the update with the final value comes before "loop".
  tweenValue(1.0f, 2.0f / 60.0f)
      .delay(1.0f / 60.0f)
      .loops(2)
      .whenStarted(note("start"))
      .whenUpdated([this] { journal.push_back("update " + std::to_string(value)); })
      .whenLoopDone(note("loop"))
      .whenCompleted([this] { journal.push_back("complete " + std::to_string(value)); })
      .whenKilled(note("kill"));
  frame(6);
  const std::vector<std::string> expected = {
      "start",           "update 0.000000",  // frame 1 ends the delay
      "update 0.750000",                     // half of loop 0 (out-quad)
      "loop",            "update 0.000000",  // frame 3: loop 0 ends (its end shown), loop 1 begins
      "update 0.750000", "update 1.000000", "loop", "complete 1.000000", "kill",
  };
  EXPECT_EQ(journal, expected);
}

TEST_F(Tweens, CallbacksMayMakeAndKillTweensDuringTheUpdate) {
  tweens().setDefaultEase(Ease::Linear);
  float later = 0.0f, victim = 0.0f;
  int victimSets = 0;
  Tween made;
  // A kills the victim (made after it, so updated after it) and makes a new tween.
  Tween a = tweenValue(1.0f, 0.5f).whenCompleted([&] {
    made = tweens().to<float>({}, [&] { return later; }, [&](const float& x) { later = x; }, 1.0f, 1.0f);
  });
  Tween b = tweens()
                .to<float>({}, [&] { return victim; },
                           [&](const float& x) {
                             victim = x;
                             ++victimSets;
                           },
                           1.0f, 1.0f);
  // Attached through the handle because the callback needs b, which is declared after a.
  a.whenUpdated([&] {
    // The value rises by 1/30 a frame and passes 0.25 in the eighth. Later frames call kill() on
    // the dead handle again, which does nothing.
    if (value > 0.25f) b.kill();
  });
  runFor(0.5);
  const int setsAtKill = victimSets;
  EXPECT_FALSE(b.isActive());
  EXPECT_TRUE(made.isActive());
  EXPECT_EQ(later, 0.0f);  // made in the tween phase: first moves next frame
  frame();
  EXPECT_NEAR(later, 1.0f / 60.0f, 1e-5f);
  EXPECT_EQ(victimSets, setsAtKill);
}

TEST_F(Tweens, ACallbackCanKillOrRestartItsOwnTween) {
  int updates = 0;
  // The lambda holds the variable by reference and first runs inside frame(), when self has been
  // assigned.
  Tween self = tweenValue(1.0f, 1.0f).whenUpdated([&] {
    if (++updates == 3) self.kill();
  });
  frame(10);
  EXPECT_EQ(updates, 3);

  // Restarting at the end: the completion pattern of "repeat forever".
  int completions = 0;
  Tween again = tweenValue(1.0f, 0.25f);
  again.whenCompleted([&] {
    ++completions;
    again.restart();
  });
  runFor(1.0);
  // Four runs of 0.25 s fit into 1 s exactly, so restarting from the completion callback must not
  // cost a frame, and it must also hold off auto-kill.
  EXPECT_EQ(completions, 4);
  EXPECT_TRUE(again.isActive());
}

TEST_F(Tweens, ManyTweensMadeAndKilledInCallbacksReuseSlotsSafely) {
  std::vector<Tween> made;
  // Zero-length endless loops would fill a frame without limit, so the manager has to bound them
  // for frame() to return. However often the callback fires, it kills the previous batch first, so
  // 50 handles remain.
  Tween spawner = tweens().delayedCall(0.0f, [] {}).loops(-1).whenLoopDone([&] {
    for (Tween& t : made) t.kill();
    made.clear();
    for (int i = 0; i < 50; ++i) made.push_back(tweenValue(static_cast<float>(i), 0.1f));
  });
  frame(30);
  EXPECT_EQ(made.size(), 50u);
  spawner.kill();
  frame();
  // The spawner is gone and its last batch, 6 frames long, is still running. The 0.2 s that follow
  // let it finish.
  EXPECT_EQ(tweens().liveCount(), 50u);
  runFor(0.2);
  EXPECT_EQ(tweens().liveCount(), 0u);
}

TEST_F(Tweens, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  // The callback throws on each update, so reaching 1.0 shows that the exception neither leaves
  // frame() nor stops the tween.
  tweenValue(1.0f, 0.1f).whenUpdated([] { throw std::runtime_error("boom"); });
  runFor(0.2);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(Tweens, DelayedCallsCanBeCancelled) {
  int fired = 0;
  tweens().delayedCall(0.2f, [&] { ++fired; });
  // Adding 10 instead of 1 makes the sum tell which call fired: 1 means only the first, 11 both.
  Tween cancelled = tweens().delayedCall(0.2f, [&] { fired += 10; });
  runFor(0.1);
  cancelled.kill();
  runFor(0.2);
  EXPECT_EQ(fired, 1);
}

}  // namespace
