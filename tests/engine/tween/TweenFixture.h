#pragma once
// A World stepped at 1/60 s plus a float that tweens can drive, counting its setter calls.
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

namespace tween_test {

// A component holding a value, so a tween can be bound to it and outlive it.
class Holder : public engine::Behaviour {
 public:
  float value = 0.0f;
};

class TweenFixture : public testing_support::WorldFixture {
 protected:
  engine::TweenManager& tweens() { return world.tweens(); }

  // A tween of `value` (no target unless given).
  engine::Tween tweenValue(float end, float duration, engine::TweenTarget target = {}) {
    return tweens().to<float>(
        std::move(target), [this] { return value; },
        [this](const float& v) {
          value = v;
          ++sets;
        },
        end, duration);
  }

  // Counts its setter calls in holderSets, which outlives the holder.
  engine::Tween tweenHolder(Holder& holder, float end, float duration) {
    return tweens().to<float>(
        holder, [&holder] { return holder.value; },
        [this, &holder](const float& v) {
          holder.value = v;
          ++holderSets;
        },
        end, duration);
  }

  // A callback that writes `name` into the journal.
  std::function<void()> note(std::string name) {
    return [this, name = std::move(name)] { journal.push_back(name); };
  }

  float value = 0.0f;
  int sets = 0;
  int holderSets = 0;
  std::vector<std::string> journal;
};

}  // namespace tween_test
