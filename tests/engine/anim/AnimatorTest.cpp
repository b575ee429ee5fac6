// Animator: trigger -> state -> curves -> event.
#include "support/WorldFixture.h"

#include "engine/anim/Animator.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Hides its heart when the loss clip calls CloseThis.
class HeartCallback : public Behaviour, public AnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  void onAnimationEvent(const std::string& function, const std::string&) override {
    calls.push_back(function);
    // Deactivates the very object whose animator is making this call, so the animator must cope
    // with its object being switched off in the middle of an event.
    if (function == "CloseThis") object().setActive(false);
  }
};

// Builds a controller with three states. "idle" loops, "lose" plays once and ends with an event,
// and "won" reuses the idle clip at speed 2. The trigger "hpSub" leads from "idle" to "lose", and
// "StateNum" equal to 2 leads to "won".
std::shared_ptr<AnimatorController> heartController() {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = "heartIdle";
  idle->length = 1.0f;
  idle->loop = true;
  idle->curves.push_back({"", AnimatedProperty::ScaleX, AnimationCurve::linear(0, 1, 1, 1.2f), {}});

  auto lose = std::make_shared<AnimationClip>();
  lose->name = "heartLose";
  lose->length = 0.5f;
  lose->curves.push_back({"", AnimatedProperty::ScaleX, AnimationCurve::linear(0, 1, 0.5f, 0), {}});
  // The first field is a path relative to the animated object: "Glow" is the heart's child, and an
  // empty path is the heart itself.
  lose->curves.push_back({"Glow", AnimatedProperty::PositionY, AnimationCurve::linear(0, 0, 0.5f, 10), {}});
  // Placed exactly at the clip's length of 0.5 s, so the event must also fire when playback stops
  // at the end.
  lose->events.push_back({0.5f, "CloseThis", {}});

  auto controller = std::make_shared<AnimatorController>();
  controller->defaultState = "idle";
  controller->states = {{"idle", idle, 1.0f}, {"lose", lose, 1.0f}, {"won", idle, 2.0f}};
  controller->parameters = {{"hpSub", ParameterKind::Trigger, 0}, {"StateNum", ParameterKind::Int, 0}};
  // The first field is the state to leave. It is empty in the second entry, which makes that
  // transition possible from any state.
  controller->transitions = {{"idle", "lose", {{"hpSub", AnimatorCondition::Mode::If, 0}}, false, 1.0f},
                             {"", "won", {{"StateNum", AnimatorCondition::Mode::Equals, 2}}, false, 1.0f}};
  return controller;
}

class Animators : public testing_support::WorldFixture {
 protected:
  // Members are built in the order of declaration: the heart must exist before its child and its
  // components.
  SceneObject& heart = world.createObject("heart");
  SceneObject& glow = world.createObject("Glow", &heart);
  Animator& animator = heart.addComponent<Animator>(heartController());
  HeartCallback& callback = heart.addComponent<HeartCallback>();
};

TEST_F(Animators, TriggerMovesToItsStatePlaysTheCurvesAndCallsTheEventOnce) {
  // 30 frames are half a second, so the idle clip has taken the scale halfway from 1 to 1.2.
  frame(30);
  EXPECT_EQ(animator.currentState(), "idle");
  EXPECT_NEAR(heart.transform().localScale().x, 1.1f, 0.01f);

  animator.setTrigger("hpSub");
  frame();
  EXPECT_EQ(animator.currentState(), "lose");
  EXPECT_TRUE(animator.isPlayingClip("heartLose"));
  EXPECT_FALSE(animator.getBool("hpSub")) << "the transition consumes its trigger";
  // With the frame that changed the state this makes 15 frames or 0.25 s, half of the clip: scale
  // 0.5 and a glow height of 5. The event at 0.5 s is not due yet.
  frame(14);
  EXPECT_NEAR(heart.transform().localScale().x, 0.5f, 0.01f);
  EXPECT_NEAR(glow.transform().localPosition().y, 5.0f, 0.1f);
  EXPECT_TRUE(callback.calls.empty());
  // Runs beyond the end of the clip, and the event must still have been called just once.
  frame(20);
  EXPECT_THAT(callback.calls, ElementsAre("CloseThis"));
  EXPECT_FALSE(heart.activeSelf());
  EXPECT_FLOAT_EQ(heart.transform().localScale().x, 0.0f) << "a clip that does not loop holds its last frame";
}

TEST_F(Animators, AnyStateTransitionOnAnIntegerAndClipLengths) {
  animator.setInteger("StateNum", 2);
  frame();
  EXPECT_EQ(animator.currentState(), "won");
  EXPECT_FLOAT_EQ(animator.clipLength("heartLose"), 0.5f);
  EXPECT_FLOAT_EQ(animator.clipLength("missing"), 0.0f);
  animator.setTrigger("unknown");  // harmless
  // The second argument is the starting point as a fraction of the clip, here its middle, and it
  // can be read back without running a frame.
  animator.play("lose", 0.5f);
  EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(Animators, FollowsTheTimeScaleUnlessUnscaled) {
  animator.setTrigger("hpSub");
  frame();
  world.time().setTimeScale(0.0f);
  // A whole second of frames passes, twice the clip's length, but with a time scale of 0 the clip
  // does not advance.
  frame(60);
  EXPECT_TRUE(callback.calls.empty());
  animator.unscaledTime = true;
  // With unscaled time the clip moves on although the scale is still 0. 40 frames are about 0.67
  // s, enough to reach the event at 0.5 s.
  frame(40);
  EXPECT_THAT(callback.calls, ElementsAre("CloseThis"));
}

}  // namespace
}  // namespace engine
