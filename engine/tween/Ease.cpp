/*
 * Maps progress between 0 and 1 to an eased value with closed formulas. applyEase settles the two
 * ends itself and passes what lies between to evaluate, which computes in double. Most in-out
 * curves are built from their in-half by inOut, and all bounces from outBounce. easeName reads a
 * table indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;            // overshoot of about 10 %
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot for each half
constexpr double kElasticPeriod = 2.0 * kPi / 3.0;
constexpr double kElasticPeriodInOut = 2.0 * kPi / 4.5;

double outBounce(double t) {
  // Four parabolic arcs, each lower than the last.
  constexpr double k = 7.5625;
  constexpr double d = 2.75;
  // Each later arc is shifted to its own centre and raised so that it touches 1 at both ends. The
  // second is centred on 1.5 / 2.75 with its low point at 0.75; half a width away, k * t * t adds
  // the missing 0.25.
  if (t < 1.0 / d) return k * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return k * t * t + 0.984375;
}

// In-out from the in-half: the first half is in(2t) / 2, the second its mirror.
template <class In>
double inOut(double t, In in) {
  // `in` must give 1 at 1 for the halves to meet at 0.5. With x * x, t = 0.25 gives 0.125 and t =
  // 0.75 gives 0.875.
  return t < 0.5 ? in(2.0 * t) / 2.0 : 1.0 - in(2.0 - 2.0 * t) / 2.0;
}

// Expects t strictly between 0 and 1; the circ curves would take the root of a negative number
// well outside that range.
double evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad: return inOut(t, [](double x) { return x * x; });
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic: return inOut(t, [](double x) { return x * x * x; });
    case Ease::InQuart: return std::pow(t, 4.0);
    case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart: return inOut(t, [](double x) { return std::pow(x, 4.0); });
    case Ease::InQuint: return std::pow(t, 5.0);
    case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint: return inOut(t, [](double x) { return std::pow(x, 5.0); });
    // At t = 0 this would be 2 to the power -10, about 0.001 instead of 0.
    case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo: return inOut(t, [](double x) { return std::pow(2.0, 10.0 * x - 10.0); });
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc: return inOut(t, [](double x) { return 1.0 - std::sqrt(1.0 - x * x); });
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // Measured back from the end: u runs from -1 to 0, and the result rises above 1 before
      // settling there.
      const double u = t - 1.0;
      return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return inOut(t, [](double x) { return (kBackInOut + 1.0) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
      // The 10.75 sets the phase so that the sine is -1 at t = 1, where the curve reaches exactly
      // 1.
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticPeriod) + 1.0;
    case Ease::InOutElastic:
      return inOut(t, [](double x) {
        // The shift differs because the period does: at x = 1, -1.125 times the period is a
        // quarter turn back, so the half ends at 1 as inOut needs.
        return -std::pow(2.0, 10.0 * x - 10.0) * std::sin((10.0 * x - 11.125) * kElasticPeriodInOut);
      });
    case Ease::InBounce: return 1.0 - outBounce(1.0 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, [](double x) { return 1.0 - outBounce(1.0 - x); });
  }
  // Reached only by a value that names no curve, which then acts as linear.
  return t;
}

// Order must follow the declaration of Ease, since the enum value is the index.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",      "OutCirc",
    "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",  "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

// NaN gives 0, because the first test is negated. Results in between may leave 0 to 1 for the back
// and elastic curves.
float applyEase(Ease ease, float t) {
  // The formulas of expo and elastic only come near their ends, so pin both ends exactly.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(evaluate(ease, static_cast<double>(t)));
}

std::string_view easeName(Ease ease) {
  // As an unsigned index a negative value becomes huge, so one upper bound check covers both ends.
  const auto index = static_cast<size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("?");
}

}  // namespace engine
