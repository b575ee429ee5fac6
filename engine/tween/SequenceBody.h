#pragma once
// The body of a sequence: a timeline of child tweens and callbacks, each placed at a start time.
// The sequence's own (eased) time is turned into timeline time; moving forward visits, in order
// of start time, every child that has begun and not finished, and fires every callback passed;
// moving backward (yoyo) puts children back in reverse order without callbacks. A child starts
// (captures its start values) when the timeline first reaches it.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace engine::detail {

class SequenceBody final : public TweenBody {
 public:
  struct Item {
    double at = 0.0;
    TweenCore* child = nullptr;      // or a callback
    std::function<void()> callback;
  };

  // --- building (before the sequence starts) ---------------------------------------------------
  void insert(double at, TweenCore& child);
  void insertCallback(double at, std::function<void()> callback);
  // Moves everything later by `seconds` (prepending).
  void shift(double seconds);
  void extendTo(double length) { length_ = std::max(length_, length); }
  double length() const { return length_; }
  // Start of the tween added last: where `join` puts the next one.
  double lastStart() const { return lastStart_; }
  const std::vector<Item>& items() const { return items_; }

  // --- TweenBody -------------------------------------------------------------------------------
  void capture(TweenCore& core) override;
  void apply(TweenCore& core, int loop, float eased, bool fire) override;
  void loopWrapped(TweenCore& core, int loop) override;
  void rewound(TweenCore& core) override;
  void killed(TweenCore& core, bool quietly) override;
  bool isSequence() const override { return true; }

 private:
  void moveTo(TweenCore& core, double time, bool fire);

  std::vector<Item> items_;  // sorted by `at`, then by insertion
  double length_ = 0.0;
  double lastStart_ = 0.0;
  double lastTime_ = 0.0;  // timeline time last shown
  bool entering_ = true;   // the next forward move begins a loop: callbacks at its time fire too
};

}  // namespace engine::detail
