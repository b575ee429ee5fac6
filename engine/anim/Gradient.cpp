/*
 * Evaluates a gradient from keys given in any order. The constructor cleans and sorts both lists
 * once, so evaluate can binary-search them on each call. Colour and alpha are looked up
 * separately, as their keys may sit at different times.
 */
#include "engine/anim/Gradient.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class Key>
void prepare(std::vector<Key>& keys, const char* kind) {
  std::erase_if(keys, [kind](const Key& key) {
    if (std::isfinite(key.time)) return false;
    log::warn("anim", "gradient {} key with a non-finite time dropped", kind);
    return true;
  });
  for (Key& key : keys) key.time = std::clamp(key.time, 0.0f, 1.0f);
  // Non-finite times must be gone by now, as a NaN breaks the ordering. Keys sharing a time keep
  // their given order, which makes a hard step: the first of them ends the stretch before, the
  // last starts the one after.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around `time` and how far between them it lies (0 at the first).
template <class Key>
struct Span {
  const Key* a;
  const Key* b;
  float t;
};

// `keys` must be sorted and not empty; evaluate checks for empty lists before calling.
template <class Key>
Span<Key> around(const std::vector<Key>& keys, float time, GradientMode mode) {
  const auto next = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
  if (next == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
  if (next == keys.begin() || mode == GradientMode::Fixed) return {&*next, &*next, 0.0f};
  const Key& a = *(next - 1);
  const float dt = next->time - a.time;
  // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4, a quarter of the way.
  return {&a, &*next, dt > 0.0f ? (time - a.time) / dt : 1.0f};
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)), mode_(mode) {
  prepare(colorKeys_, "colour");
  prepare(alphaKeys_, "alpha");
}

Color Gradient::evaluate(float time) const {
  const float t = std::isfinite(time) ? std::clamp(time, 0.0f, 1.0f) : 0.0f;
  Color out = Color::white();
  if (!colorKeys_.empty()) {
    const auto span = around(colorKeys_, t, mode_);
    out.r = mix(span.a->color.r, span.b->color.r, span.t);
    out.g = mix(span.a->color.g, span.b->color.g, span.t);
    out.b = mix(span.a->color.b, span.b->color.b, span.t);
  }
  if (!alphaKeys_.empty()) {
    const auto span = around(alphaKeys_, t, mode_);
    out.a = mix(span.a->alpha, span.b->alpha, span.t);
  }
  return out;
}

}  // namespace engine
