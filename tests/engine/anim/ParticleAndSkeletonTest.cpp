// Particle systems, the skeletal-animation stand-in and haptic pulses.
#include "support/WorldFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/haptics/Haptics.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

class Particles : public testing_support::WorldFixture {
 protected:
  // A single burst of 12 particles at time 0 and nothing after it. The particles live 0.5 s, but
  // the system itself lasts 1 s, so it outlives what it shows.
  ParticleSettings burstOnce() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 12}};
    s.startLifetime = 0.5f;
    return s;
  }
};

TEST_F(Particles, EmitsAtItsRateAndStopsEmittingAfterItsDuration) {
  ParticleSettings s;
  s.duration = 1.0f;
  s.looping = false;
  s.emissionRate = 60.0f;
  // Far longer than the test runs, so no particle dies and the count equals the number emitted.
  s.startLifetime = 10.0f;
  auto& system = world.createObject("fx").addComponent<ParticleSystem>(s);
  EXPECT_TRUE(system.isPlaying()) << "play on awake";
  runFor(0.5);
  // 60 a second for half a second is 30. The margin of one allows for where the frame boundaries
  // fall.
  EXPECT_NEAR(static_cast<double>(system.particleCount()), 30.0, 1.0);
  runFor(1.0);
  // Emission ended at 1 s with about 60 particles. The system no longer plays but is still alive,
  // because those particles remain.
  EXPECT_FALSE(system.isPlaying());
  EXPECT_NEAR(static_cast<double>(system.particleCount()), 60.0, 1.0);
  EXPECT_TRUE(system.isAlive());
}

TEST_F(Particles, ParticlesDieAfterTheirLifetimeAndChildrenFollowTheParent) {
  SceneObject& root = world.createObject("root");
  ParticleSettings s = burstOnce();
  // The child shares these settings, so it can start only through the parent's play().
  s.playOnAwake = false;
  auto& parent = root.addComponent<ParticleSystem>(s);
  auto& child = world.createObject("spark", &root).addComponent<ParticleSystem>(s);
  parent.play();
  frame();
  EXPECT_EQ(parent.particleCount(), 12u);
  EXPECT_EQ(child.particleCount(), 12u);
  // Longer than the lifetime of 0.5 s, so both bursts are gone. The 1 s duration has not passed
  // yet; the next wait takes the total beyond it.
  runFor(0.6);
  EXPECT_EQ(parent.particleCount(), 0u);
  EXPECT_EQ(child.particleCount(), 0u);
  runFor(0.5);
  EXPECT_FALSE(child.isAlive()) << "past its duration with nothing left to show";

  parent.play();
  frame();
  // The first argument includes the children. Clearing works at once: the child is empty without
  // another frame.
  parent.stop(true, /*clearParticles=*/true);
  EXPECT_EQ(child.particleCount(), 0u);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = burstOnce();
  // Opens the cone so that the particles leave in random directions. Equal velocities then show
  // that both systems draw the same random sequence.
  s.coneAngle = 40.0f;
  auto& a = world.createObject("a").addComponent<ParticleSystem>(s);
  auto& b = world.createObject("b").addComponent<ParticleSystem>(s);
  frame(5);
  ASSERT_EQ(a.particleCount(), b.particleCount());
  for (size_t i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity);
}

TEST_F(Particles, SkeletonAnimationCompletesOnceAndLoopsWhenAsked) {
  auto& tip = world.createObject("hardTip").addComponent<SkeletonAnimation>();
  tip.addAnimation("animation", 0.5f);
  std::vector<std::string> done;
  tip.onComplete = [&](const std::string& name) { done.push_back(name); };
  EXPECT_FALSE(tip.play("missing", false));
  ASSERT_TRUE(tip.play("animation", false));
  // Twice the clip's length, yet a clip that does not loop reports its completion only once.
  runFor(1.0);
  EXPECT_THAT(done, ElementsAre("animation"));
  EXPECT_FALSE(tip.isPlaying());
  tip.play("animation", true);
  // Two more passes of 0.5 s each add two completions to the first one. The extra 0.01 s makes
  // sure that the second end is reached.
  runFor(1.01);
  EXPECT_EQ(done.size(), 3u);
  EXPECT_TRUE(tip.isPlaying());
}

// Zero milliseconds are raised to 1 and an amplitude of 999 is cut to 255. The sink and the
// recorded list must both hold the clamped values, and a call without arguments uses the defaults.
TEST(HapticsPulses, AreClampedRecordedAndSentToTheSink) {
  Haptics haptics;
  std::vector<Haptics::Pulse> sent;
  haptics.setSink([&](const Haptics::Pulse& p) { sent.push_back(p); }, true);
  haptics.vibrate(30, 80);
  haptics.vibrate(0, 999);
  haptics.vibrate();
  EXPECT_THAT(sent, ElementsAre(Haptics::Pulse{30, 80}, Haptics::Pulse{1, 255},
                                Haptics::Pulse{Haptics::kDefaultMilliseconds, Haptics::kDefaultAmplitude}));
  EXPECT_EQ(haptics.pulses(), sent);
  EXPECT_TRUE(haptics.supported());
}

}  // namespace
}  // namespace engine
