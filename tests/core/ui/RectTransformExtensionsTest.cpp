// Anchor and pivot presets: what each sets, and what a rectangle's anchors and pivot read as.
#include "core/ui/RectTransformExtensions.h"
#include "support/WorldFixture.h"

#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace core_testing {
namespace {

using engine::ui::RectTransform;

// The world comes from the base class and so exists before these members. The rectangle needs its
// parent canvas, so parent must stay declared first.
class RectTransformExtensionsTest : public testing_support::WorldFixture {
 protected:
  engine::SceneObject& parent = engine::ui::createCanvas(world);
  RectTransform& rect = engine::ui::rectOf(engine::ui::createElement(world, "Rect", parent));
};

struct AnchorCase {
  AnchorPresets preset;
  glm::vec2 min;
  glm::vec2 max;
};

TEST_F(RectTransformExtensionsTest, EveryAnchorPresetSetsItsAnchorsAndReadsBack) {
  // Point presets have equal corners, while a stretch preset runs from 0 to 1 along its axis.
  // HorStretchTop, for example, spans x from 0 to 1 with y fixed at 1, because y grows upwards.
  const AnchorCase cases[] = {
      {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
      {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
      {AnchorPresets::TopRight, {1, 1}, {1, 1}},
      {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
      {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
      {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
      {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
      {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
      {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
      {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
      {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
      {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
      {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
  };
  // One rectangle serves all the cases, so a preset that failed to set one of the corners would
  // show the value left by the case before.
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.preset));
    RectTransformExtensions::SetAnchor(rect, c.preset, 7, -9);
    EXPECT_EQ(rect.anchorMin(), c.min);
    EXPECT_EQ(rect.anchorMax(), c.max);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(7, -9));
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), c.preset);
  }
}

TEST_F(RectTransformExtensionsTest, BottomStretchMovesButKeepsTheAnchors) {
  // These anchors belong to no preset, so any write to them by the next call would be noticed.
  rect.setAnchors({0.2f, 0.3f}, {0.7f, 0.9f});
  // The y offset is left out and comes back as 0.
  RectTransformExtensions::SetAnchor(rect, AnchorPresets::BottomStretch, 3);
  EXPECT_EQ(rect.anchorMin(), glm::vec2(0.2f, 0.3f));
  EXPECT_EQ(rect.anchorMax(), glm::vec2(0.7f, 0.9f));
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(3, 0));
}

TEST_F(RectTransformExtensionsTest, AnchorsThatMatchNoPresetReadAsMiddleCenter) {
  // The tolerance is on squared distance: 0.000001 off gives about 1e-12, which is under 1e-10,
  // and 0.0001 off gives about 1e-8, which is over it. Since MiddleCenter is also the answer for
  // no match, a caller cannot tell the two apart from the result.
  const struct {
    glm::vec2 min;
    glm::vec2 max;
    AnchorPresets expected;
  } cases[] = {
      {{0.2f, 0.3f}, {0.7f, 0.9f}, AnchorPresets::MiddleCenter},
      {{0, 1.000001f}, {0, 1}, AnchorPresets::TopLeft},        // within the 1e-10 squared distance
      {{0, 1.0001f}, {0, 1}, AnchorPresets::MiddleCenter},     // beyond it
      {{0, 0}, {1, 1}, AnchorPresets::StretchAll},
      {{1, 0}, {0, 1}, AnchorPresets::MiddleCenter},           // reversed stretch is none
  };
  for (const auto& c : cases) {
    rect.setAnchors(c.min, c.max);
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(rect), c.expected) << c.min.x << "," << c.min.y;
  }
}

TEST_F(RectTransformExtensionsTest, PivotPresetsSetAndReadBack) {
  // The order has to follow the numeric values of PivotPresets, 0 to 8, since the loop casts its
  // counter to the preset: left to right, from the top row down.
  const glm::vec2 points[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
  for (int i = 0; i < 9; ++i) {
    const auto preset = static_cast<PivotPresets>(i);
    RectTransformExtensions::SetPivot(rect, preset);
    EXPECT_EQ(rect.pivot(), points[i]) << i;
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(rect), preset);
  }
  // This point lies on no preset, so the pivot reads as the same MiddleCenter fallback that
  // anchors use.
  rect.setPivot({0.25f, 0.75f});
  EXPECT_EQ(RectTransformExtensions::GetPivotPresets(rect), PivotPresets::MiddleCenter);
}

}  // namespace
}  // namespace core_testing
