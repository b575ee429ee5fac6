/*
 * Checks gradients whose colour keys and alpha keys are two separate lists, each searched on its
 * own for the requested time. Blend mode mixes the neighbouring keys, and fixed mode takes the
 * next key at or after the time. Defaults for empty lists and the treatment of bad key times are
 * covered too.
 */
#include "engine/anim/Gradient.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Red to blue with its own alpha keys, fading in and out at other times.
Gradient fade(GradientMode mode) {
  // Both kinds of key give their time last. The colour keys are passed in reverse order and carry
  // alphas of 0.3 and 0.7, which must not show up in any result, because alpha comes only from the
  // second list.
  return Gradient({{Color{0, 0, 1, 0.3f}, 1.0f}, {Color{1, 0, 0, 0.7f}, 0.25f}},
                  {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.2f, 1.0f}}, mode);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
  const Gradient g = fade(GradientMode::Blend);
  struct Case {
    float time;
    Color expected;
  };
  const Case cases[] = {
      {0.0f, {1, 0, 0, 0}},          // before the first colour key: red; alpha key 0
      {0.25f, {1, 0, 0, 0.5f}},      // at the red key; halfway up the alpha ramp
      {0.5f, {2 / 3.0f, 0, 1 / 3.0f, 1.0f}},
      {0.625f, {0.5f, 0, 0.5f, 0.8f}},
      {1.0f, {0, 0, 1, 0.2f}},
      {-2.0f, {1, 0, 0, 0}},         // clamped into 0..1
      {3.0f, {0, 0, 1, 0.2f}},
  };
  // At 0.625 the colour is halfway between the keys at 0.25 and 1, while alpha is a quarter of the
  // way from 1 at 0.5 to 0.2 at 1, which gives 0.8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    expectColor(g.evaluate(c.time), c.expected);
  }
}

TEST(Gradient, FixedModeTakesTheNextKey) {
  const Gradient g = fade(GradientMode::Fixed);
  // The next colour key is red at 0.25, and the next alpha key is 1 at 0.5. A time exactly on a
  // key takes that key, as 0.25 and 0 show.
  expectColor(g.evaluate(0.1f), {1, 0, 0, 1});
  expectColor(g.evaluate(0.25f), {1, 0, 0, 1});
  expectColor(g.evaluate(0.3f), {0, 0, 1, 1});
  expectColor(g.evaluate(0.6f), {0, 0, 1, 0.2f});
  expectColor(g.evaluate(0.0f), {1, 0, 0, 0});
}

TEST(Gradient, DefaultsAndBadKeys) {
  expectColor(Gradient().evaluate(0.4f), Color::white());
  // Without colour keys the colour is white, but the alpha keys still apply.
  expectColor(Gradient({}, {{0.0f, 0.0f}, {1.0f, 1.0f}}).evaluate(0.25f), {1, 1, 1, 0.25f});
  log::Capture capture;
  // The time 5 is clamped to 1 and the key is kept, while the key with the NaN time is dropped.
  // With no alpha keys, alpha is 1.
  const Gradient g({{Color{0, 1, 0, 1}, 5.0f}, {Color{1, 1, 1, 1}, std::nanf("")}}, {});
  EXPECT_EQ(g.colorKeys().size(), 1u);
  EXPECT_EQ(g.colorKeys()[0].time, 1.0f);
  EXPECT_TRUE(capture.contains("non-finite", "anim"));
  expectColor(g.evaluate(0.5f), {0, 1, 0, 1});
}

}  // namespace
}  // namespace engine
