/*
 * Draws the bar in two layers of equal width: Init lays the whole unreached row on this object,
 * then the reached row on `parentAlready`, and advance adds the newly won piece to that second
 * row. Both rows are built left to right by addPoint and addLine, which move a running x along, so
 * equal steps put each reached piece over its unreached twin. `x_` carries the end of the reached
 * row from Init into advance. onCreate has to run before Init, because the step and the positions
 * come from the widths it sets.
 */
#include "frontend/AwardSlider.h"

#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace {

constexpr float kReferenceHeight = 1920;
constexpr float kSideRoom = 420;

}  // namespace

// For example, 610 wide with 5 points gives (610 - 5 * 57 - 99) / 4 = 56.5 per line. A bar too
// narrow for its points gets lines of 0, so the points touch instead of running backwards.
float AwardSlider::Step(float areaWid, int max) {
  if (max <= 1) return 0;
  return std::max(0.0f, (areaWid - pointWid * static_cast<float>(max) - awardWid) / static_cast<float>(max - 1));
}

void AwardSlider::onCreate() {
  glm::ivec2 screen{1080, 1920};
  if (const auto* input = world().service<engine::input::Input>()) screen = input->windowSize();
  // A window of no height (minimised) keeps the reference width.
  const float canvasWidth =
      screen.y > 0 ? static_cast<float>(screen.x) * kReferenceHeight / static_cast<float>(screen.y) : 1080.0f;
  // The window is scaled to a height of 1920 first: 1080 x 2400 gives 864, so wid is 444 and
  // areaWid 394. On a very narrow window wid stops at 0 and areaWid goes to -50, which Step turns
  // into lines of 0.
  wid = std::max(0.0f, canvasWidth - kSideRoom);
  areaWid = wid - 50;
  auto& own = engine::ui::rectOf(object());
  own.setSizeDelta({wid, own.sizeDelta().y});
  if (parentAlready) {
    auto& reached = engine::ui::rectOf(*parentAlready);
    reached.setSizeDelta({wid, own.sizeDelta().y});
  }
}

// On entry `x` is the piece's left edge counted from the bar's left end; on return it is the right
// edge, where the next piece starts. Taking off half of `wid` makes the position relative to the
// bar's middle. `scale` does not enter the layout, so a point that starts at 0 still takes its
// full room.
engine::ui::Image& AwardSlider::addPoint(engine::SceneObject& parent, float& x, engine::Color color, bool last,
                                         float scale) {
  const glm::vec2 size = last ? glm::vec2{awardWid, awardHeight} : glm::vec2{pointWid, pointWid};
  engine::SceneObject& obj = engine::ui::createElement(world(), last ? "awardLast" : "point", parent);
  auto& rect = engine::ui::rectOf(obj);
  rect.setSizeDelta(size);
  rect.setAnchoredPosition({x + size.x * 0.5f - wid * 0.5f, 0});
  obj.transform().setLocalScale({scale, scale, 1});
  auto& image = obj.addComponent<engine::ui::Image>();
  image.setColor(color);
  x += size.x;
  return image;
}

engine::ui::Image& AwardSlider::addLine(engine::SceneObject& parent, float& x, float step, engine::Color color,
                                        float fill) {
  engine::SceneObject& obj = engine::ui::createElement(world(), "line", parent);
  auto& rect = engine::ui::rectOf(obj);
  rect.setSizeDelta({step, kLineHeight});
  rect.setAnchoredPosition({x + step * 0.5f - wid * 0.5f, 0});
  auto& image = obj.addComponent<engine::ui::Image>();
  image.setColor(color);
  image.setType(engine::ui::Image::Type::Filled);
  image.setFillMethod(engine::ui::Image::FillMethod::Horizontal);
  image.setFillAmount(fill);
  x += step;
  return image;
}

// Call it once per bar, since pieces are added and none removed.
void AwardSlider::Init(int already, int max, bool /*iswin*/, std::function<void()> OpenUnlockPanel) {
  max_ = std::max(1, max);
  // At most max_ - 1 points count as reached, so there is always one left for advance to give,
  // even when the saved number is too high for this bar.
  already_ = std::clamp(already, 0, max_ - 1);
  const float step = Step(areaWid, max_);
  float x = 0;
  for (int i = 0; i < max_; ++i) {
    const bool last = i == max_ - 1;
    addPoint(object(), x, last ? awardLast : awardNo, last, 1);
    if (!last) addLine(object(), x, step, lineNo, 1);
  }
  x_ = 0;
  if (parentAlready) {
    // n reached points need n - 1 lines between them, 2n - 1 pieces in all: for 3, k runs 0 to 4
    // as point, line, point, line, point. For 0 the bound is -2 and nothing is drawn.
    for (int k = 0; k <= 2 * already_ - 2; ++k) {
      if (k % 2 == 0) {
        addPoint(*parentAlready, x_, awardYes, false, 1);
      } else {
        addLine(*parentAlready, x_, step, lineYes, 1);
      }
    }
  }
  const PlayerCenter* player = PlayerCenter::Instance();
  // After a lost run the bar stays as drawn: nothing is saved and the opener does not run.
  if (player && player->gameResult == Vantor::EnumDotData::lose) return;
  advance(step, std::move(OpenUnlockPanel));
}

void AwardSlider::advance(float step, std::function<void()> opener) {
  if (!parentAlready) return;
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  engine::SceneObject& layer = *parentAlready;
  const engine::Ref<AwardSlider> self(this);
  // The first point has no line before it, so it grows in by itself; on a bar of one point it is
  // also the last and completes the bar.
  if (already_ == 0) {
    engine::ui::Image& point = addPoint(layer, x_, max_ == 1 ? awardLast : awardYes, max_ == 1, 0);
    const bool completes = max_ == 1;
    engine::tween::scale(point.transform(), 1.0f, 0.2f).whenCompleted([self, completes, opener] {
      if (self && completes && opener) opener();
    });
    prefs.setEncInt("already_award", completes ? 0 : 1);
    already_ = completes ? 0 : 1;
    return;
  }
  // With 5 points, already_ 2 goes to 3, while 4 completes the bar and goes back to 0.
  const bool completes = already_ + 1 == max_;
  engine::ui::Image& line = addLine(layer, x_, step, lineYes, 0);
  engine::ui::Image& point = addPoint(layer, x_, completes ? awardLast : awardYes, completes, completes ? 1 : 0);
  const engine::Ref<engine::ui::Image> pointRef(&point);
  // The point's tween starts only once the line is full. The bar or the point may be gone by then,
  // hence the checked refs.
  engine::tween::fillAmount(line, 1, 0.2f).whenCompleted([self, pointRef, completes, opener] {
    if (!self || !pointRef) return;
    if (completes) {
      engine::tween::scale(pointRef->transform(), 1.4f, 0.4f).ease(engine::Ease::InOutBack).whenCompleted([self, opener] {
        if (self && opener) opener();
      });
    } else {
      engine::tween::scale(pointRef->transform(), 1.0f, 0.2f);
    }
  });
  // Progress is stored right away rather than at the end of the tweens, so leaving the page during
  // the animation does not lose the point.
  already_ = completes ? 0 : already_ + 1;
  prefs.setEncInt("already_award", already_);
}
