/*
 * Runs a particle emitter as a clock plus a list of live particles. onUpdate feeds the frame time
 * to simulate, which first ages, moves and removes particles, then advances the emitter clock and
 * calls emit for the steady rate and for bursts. The playing and paused flags steer this: a
 * stopped system no longer emits but still ages what is alive, while a paused one freezes both.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

template <class Fn>
void ParticleSystem::forSystems(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(/*includeInactive=*/true)) fn(*system);
}

void ParticleSystem::play(bool withChildren) {
  forSystems(withChildren, [](ParticleSystem& s) {
    // A paused system resumes where it stood, keeping its clock and random sequence; one already
    // playing is left alone. Only a stopped system restarts from the beginning.
    if (s.paused_) {
      s.paused_ = false;
      return;
    }
    if (s.playing_) return;
    s.playing_ = true;
    // The delay is counted as negative time: a delay of 2 starts the clock at -2, and emission
    // begins once it passes 0.
    s.time_ = -s.settings.startDelay;
    s.emitDebt_ = 0.0f;
    s.nextBurst_ = 0;
    // Reseeding makes every restart draw the same random sequence.
    s.random_.seed(s.settings.seed);
  });
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
  forSystems(withChildren, [clearParticles](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
    if (clearParticles) s.particles_.clear();
  });
}

void ParticleSystem::clear(bool withChildren) {
  forSystems(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::pause(bool withChildren) {
  forSystems(withChildren, [](ParticleSystem& s) {
    if (s.playing_) s.paused_ = true;
  });
}

void ParticleSystem::onEnable() {
  if (settings.playOnAwake) play(/*withChildren=*/false);
}

void ParticleSystem::onUpdate() {
  // Most effects sit idle between hits; an idle one has nothing to age or emit.
  if (particles_.empty() && !playing_) return;
  const Time& t = world().time();
  simulate(settings.unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::onDisable() {
  // A hidden effect starts fresh when shown again.
  particles_.clear();
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Transform& t = object().transform();
  const glm::vec3 origin = t.position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    // A direction inside the cone around forward, and a start point on the emitter disc.
    const float spread = glm::radians(settings.coneAngle) * std::sqrt(unit(random_));
    const float around = glm::two_pi<float>() * unit(random_);
    const glm::vec3 local(std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread));
    // The square root spreads points evenly over the disc's area instead of crowding the centre:
    // with radius 2, a draw of 0.25 gives r = 1, and a quarter of the area lies within that.
    const float r = settings.radius * std::sqrt(unit(random_));
    const float a = glm::two_pi<float>() * unit(random_);
    Particle p;
    p.position = origin + t.rotation() * glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);
    p.velocity = t.rotation() * local * settings.startSpeed;
    // The floor keeps simulate from dividing by a zero lifetime.
    p.lifetime = std::max(1e-3f, settings.startLifetime);
    p.startSize = settings.startSize;
    p.size = settings.startSize;
    p.color = settings.startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float seconds) {
  if (paused_ || seconds <= 0.0f) return;
  // Age and move what is alive.
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= settings.gravity * seconds;
    p.position += p.velocity * seconds;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Size and colour are rebuilt from the starting values at each step; scaling the previous ones
    // would compound.
    p.size = p.startSize * (settings.sizeOverLifetime.empty() ? 1.0f : settings.sizeOverLifetime.evaluate(life));
    p.color = settings.colorOverLifetime.colorKeys().empty() && settings.colorOverLifetime.alphaKeys().empty()
                  ? settings.startColor
                  : settings.startColor * settings.colorOverLifetime.evaluate(life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const float before = time_;
  time_ += seconds;
  if (time_ <= 0.0f) return;  // still in the start delay
  const float from = std::max(0.0f, before);
  const float to = settings.looping ? time_ : std::min(time_, settings.duration);
  // The fraction left after emitting is carried over, so low rates still work: 10 per second at 60
  // frames per second adds about 0.17 a frame, or one particle roughly every sixth frame.
  emitDebt_ += (to - from) * settings.emissionRate;
  const int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  emit(whole);
  // Bursts by their time within the current cycle.
  const float cycleTime = settings.duration > 0.0f ? std::fmod(time_, settings.duration) : time_;
  while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= cycleTime) {
    emit(settings.bursts[nextBurst_].count);
    ++nextBurst_;
  }
  if (settings.duration > 0.0f && time_ >= settings.duration) {
    if (settings.looping) {
      // Keeping the remainder stops loops from drifting: with a duration of 5, a clock at 5.02
      // goes on from 0.02.
      time_ = std::fmod(time_, settings.duration);
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

}  // namespace engine
