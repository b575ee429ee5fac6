#pragma once
// The body of a property tween (any value reached through a getter/setter pair) and the empty
// body of delayed calls.
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

#include <functional>
#include <utility>

namespace engine::detail {

template <class T>
class PropertyBody final : public TweenBody {
 public:
  PropertyBody(std::function<T()> getter, std::function<void(const T&)> setter, const T& value)
      : getter_(std::move(getter)), setter_(std::move(setter)), value_(value) {}

  void capture(TweenCore& core) override {
    const T current = getter_();
    const T given = core.relative ? TweenValue<T>::add(current, value_) : value_;
    start_ = core.from ? given : current;
    end_ = core.from ? current : given;
  }

  void apply(TweenCore& core, int loop, float eased, bool /*fire*/) override {
    if (core.loopMode == LoopMode::Incremental) {
      setter_(TweenValue<T>::blend(TweenValue<T>::loopStart(start_, end_, loop),
                                   TweenValue<T>::loopStart(start_, end_, loop + 1), eased));
    } else {
      setter_(TweenValue<T>::blend(start_, end_, eased));
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T value_;
  T start_{};
  T end_{};
};

// Drives nothing: a timer whose completion does the work.
class NullBody final : public TweenBody {
 public:
  void capture(TweenCore& /*core*/) override {}
  void apply(TweenCore& /*core*/, int /*loop*/, float /*eased*/, bool /*fire*/) override {}
};

}  // namespace engine::detail
