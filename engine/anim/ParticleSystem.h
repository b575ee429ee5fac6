#pragma once
// A simple particle emitter: billboards born at a rate (and in bursts) over a duration, with a
// lifetime, speed, size and colour that may change over their life. Play, stop and clear reach
// the particle systems of child objects too, as effects are built from several. Deterministic:
// each system draws from its own seeded generator.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float size = 1.0f;
  Color color;
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

struct ParticleSettings {
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0.0f;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
  float emissionRate = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  float coneAngle = 25.0f;  // degrees around the object's forward; 0: a straight jet
  float radius = 0.0f;      // emission from a disc of this radius
  float gravity = 0.0f;     // units per second squared, downwards
  Gradient colorOverLifetime;   // multiplies startColor; empty: none
  AnimationCurve sizeOverLifetime;  // multiplies startSize; empty: none
  bool unscaledTime = false;
  std::uint32_t seed = 1;
};

class ParticleSystem : public Behaviour {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

  ParticleSettings settings;

  void play(bool withChildren = true);
  // Stops emitting; live particles finish their lives (or vanish with `clearParticles`).
  void stop(bool withChildren = true, bool clearParticles = false);
  void clear(bool withChildren = true);
  void pause(bool withChildren = true);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Playing, or still showing particles.
  bool isAlive() const { return isPlaying() || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }
  float time() const { return time_; }

  // Advances by `seconds`; onUpdate does this with the frame time.
  void simulate(float seconds);

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  template <class Fn>
  void forSystems(bool withChildren, Fn&& fn);
  void emit(int count);

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
