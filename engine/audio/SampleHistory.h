#pragma once
// The most recent samples of one signal, for spectrum read-outs.
#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class SampleHistory {
 public:
  explicit SampleHistory(std::size_t capacity) : ring_(capacity, 0.0f) {}

  void push(float value) {
    ring_[next_] = value;
    next_ = next_ + 1 == ring_.size() ? 0 : next_ + 1;
  }

  // Pushes values[0], values[stride], ... as one push each would, a block at a time: what a
  // block longer than the ring would overwrite is skipped.
  void push(std::span<const float> values, std::size_t stride = 1) {
    const std::size_t count = (values.size() + stride - 1) / stride;
    std::size_t index = count > ring_.size() ? count - ring_.size() : 0;
    next_ = (next_ + index) % ring_.size();
    while (index < count) {
      const std::size_t run = std::min(count - index, ring_.size() - next_);
      const float* from = values.data() + index * stride;
      float* to = ring_.data() + next_;
      for (std::size_t k = 0; k < run; ++k) to[k] = from[k * stride];
      next_ = next_ + run == ring_.size() ? 0 : next_ + run;
      index += run;
    }
  }

  // Copies the last out.size() samples (at most capacity()), oldest first; silence before the
  // first push.
  void latest(std::span<float> out) const {
    const std::size_t count = std::min(out.size(), ring_.size());
    std::size_t from = (next_ + ring_.size() - count) % ring_.size();
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = ring_[from];
      from = from + 1 == ring_.size() ? 0 : from + 1;
    }
  }

  std::size_t capacity() const { return ring_.size(); }

 private:
  std::vector<float> ring_;
  std::size_t next_ = 0;
};

}  // namespace engine
