#pragma once
// Shakes and punches: a tween that moves a value away from where it started and brings it back.
// The offset is a curve over the loop (0..1) that is zero at both ends; the value is exactly the
// start value at the end of every loop.
#include "engine/math/Euler.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRandom.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct ShakeOptions {
  float vibrato = 10.0f;     // swings (changes of direction) per second
  float randomness = 90.0f;  // degrees each swing may turn away from straight back
  bool fadeOut = true;       // the swings shrink to nothing by the end
};

struct PunchOptions {
  float vibrato = 10.0f;    // swings per second
  float elasticity = 1.0f;  // 0: never swings past the start; 1: swings back as far as forward
};

namespace detail {

class OffsetShape {
 public:
  virtual ~OffsetShape() = default;
  // Called at the tween's first start, with the length of one loop.
  virtual void build(TweenRandom& random, double loopSeconds) = 0;
  // The offset at `t` in (0, 1).
  virtual glm::vec3 at(float t) const = 0;
};

class ShakeShape final : public OffsetShape {
 public:
  ShakeShape(const glm::vec3& strength, const ShakeOptions& options) : strength_(strength), options_(options) {}
  void build(TweenRandom& random, double loopSeconds) override;
  glm::vec3 at(float t) const override;

 private:
  glm::vec3 strength_;
  ShakeOptions options_;
  std::vector<glm::vec3> points_;  // the offsets the shake passes through, 0 at both ends
};

class PunchShape final : public OffsetShape {
 public:
  PunchShape(const glm::vec3& punch, const PunchOptions& options) : punch_(punch), options_(options) {}
  void build(TweenRandom& random, double loopSeconds) override;
  glm::vec3 at(float t) const override;

 private:
  glm::vec3 punch_;
  PunchOptions options_;
  float swings_ = 1.0f;
};

// How an offset lands on each kind of value: added to positions and scales, turned into a
// rotation (Euler degrees) on top of a rotation.
inline float addOffset(float base, const glm::vec3& offset) { return base + offset.x; }
inline glm::vec2 addOffset(const glm::vec2& base, const glm::vec3& offset) { return base + glm::vec2(offset); }
inline glm::vec3 addOffset(const glm::vec3& base, const glm::vec3& offset) { return base + offset; }
inline glm::quat addOffset(const glm::quat& base, const glm::vec3& offset) {
  return glm::normalize(base * quatFromEuler(offset));
}

TweenRandom& randomOf(TweenCore& core);

template <class T>
class OffsetBody final : public TweenBody {
 public:
  OffsetBody(std::function<T()> getter, std::function<void(const T&)> setter, std::unique_ptr<OffsetShape> shape)
      : getter_(std::move(getter)), setter_(std::move(setter)), shape_(std::move(shape)) {}

  void capture(TweenCore& core) override {
    base_ = getter_();
    shape_->build(randomOf(core), core.loopDuration());
  }

  void apply(TweenCore& /*core*/, int /*loop*/, float eased, bool /*fire*/) override {
    if (eased == 0.0f || eased == 1.0f) {
      setter_(base_);
      return;
    }
    setter_(addOffset(base_, shape_->at(std::clamp(eased, 0.0f, 1.0f))));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  std::unique_ptr<OffsetShape> shape_;
  T base_{};
};

}  // namespace detail
}  // namespace engine
