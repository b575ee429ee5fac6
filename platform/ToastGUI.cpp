/*
 * Lays out, times and draws a single toast. Instance makes the object once and Init loads its
 * background; ShowToast then fixes font size and rectangles and restarts the clock. onUpdate
 * advances that clock and clears IsPlaying, which onGui checks before drawing the stored
 * rectangles. The layout is not redone while a toast is showing, so a change of screen size takes
 * effect with the next one.
 */
#include "platform/ToastGUI.h"

#include "engine/app/Settings.h"
#include "platform/KeptObject.h"

#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <algorithm>

namespace Quenor {
namespace {

constexpr std::string_view kChannel = "sdk";
constexpr float kBoxShare = 0.8f;     // of the screen width
constexpr float kTextShare = 0.8f;    // of the box width
constexpr float kMinBoxWidth = 600.0f;
constexpr float kMaxBoxWidth = 1920.0f;
constexpr float kBoxExtraHeight = 44.0f;
const engine::Color kFallbackBackground{0.0f, 0.0f, 0.0f, 0.7f};

engine::Ref<ToastGUI>& current() {
  static engine::Ref<ToastGUI> toast;
  return toast;
}

}  // namespace

ToastGUI::~ToastGUI() = default;

ToastGUI* ToastGUI::Instance() {
  if (ToastGUI* live = current().get()) return live;
  std::scoped_lock guard(lock_);
  // Looks again under the lock, since another caller may have made the toast while this one
  // waited; a second object would otherwise be made.
  if (ToastGUI* live = current().get()) return live;
  ToastGUI* made = MakeKeptObject<ToastGUI>(kObjectName, "ToastGUI");
  if (!made) return nullptr;
  current() = made;
  made->Init();
  return made;
}

void ToastGUI::Init() {
  engine::World& owner = world();
  engine::Resources resources(engine::Resources::rootsFromSettings(owner.settings(), engine::defaultResourceRoots()),
                              owner.templates());
  // A missing texture is not fatal: TextureBg stays empty and onGui draws the plain box.
  TextureBg = resources.load<engine::render::Texture>(kBackgroundResource);
  if (!TextureBg) engine::log::warn(kChannel, "toast background '{}' is missing; a plain box stands in", kBackgroundResource);
}

ToastGUI::LabelStyle& ToastGUI::labelStyle() {
  if (!labelStyle_) {
    LabelStyle style;
    style.gui.alignment = engine::gui::Anchor::MiddleCenter;
    style.gui.textColor = engine::Color::white();
    labelStyle_ = style;
  }
  return *labelStyle_;
}

int ToastGUI::ShowToast(const std::string& content, float duration) {
  const glm::ivec2 screen = engine::RenderSystem::of(world()).renderer().screenSize();
  const float screenWidth = static_cast<float>(screen.x);
  const float screenHeight = static_cast<float>(screen.y);
  // The minimum is applied last and so wins. A 1080-pixel screen gives 864, a 3000-pixel one 2400
  // cut to 1920, and a 700-pixel one 560 raised to 600.
  const float boxWidth = std::max(std::min(screenWidth * kBoxShare, kMaxBoxWidth), kMinBoxWidth);

  // The smallest size is measured first, so that size and text already agree if the loop finds no
  // fit.
  int fontSize = FontSizeOptions.back();
  TextSize text = measure(content, fontSize);
  for (const int size : FontSizeOptions) {
    const TextSize candidate = measure(content, size);
    // Sizes run from large to small, so the first fit is the largest. With a box of 864 the limit
    // is 691.2; 20 characters at the estimated width of 11 times the size, plus 4 of padding, take
    // 708 at 64 and 532 at 48, so 48 is chosen.
    if (candidate.width < boxWidth * kTextShare) {
      fontSize = size;
      text = candidate;
      break;
    }
  }
  labelStyle().gui.fontSize = static_cast<float>(fontSize);

  const float boxHeight = text.height + kBoxExtraHeight;
  // Both rectangles use the padded text size. With text 61.6 high, the box is 105.6 high and the
  // label starts 22 below its top edge.
  RectBg = {(screenWidth - boxWidth) * 0.5f, (screenHeight - boxHeight) * 0.5f, boxWidth, boxHeight};
  RectLabel = {RectBg.x + (boxWidth - text.width) * 0.5f, RectBg.y + (boxHeight - text.height) * 0.5f, text.width,
               text.height};

  TxtContent = content;
  IsPlaying = true;
  PlayingTime = 0.0f;
  Duration = duration;
  // The first toast gets 1, so 0 is never the number of one of the early toasts.
  return ++PopUpID;
}

ToastGUI::TextSize ToastGUI::measure(std::string_view text, int fontSize) {
  const LabelStyle& style = labelStyle();
  TextSize size = measurer_ ? measurer_(text, fontSize) : measureWithDefaultFont(text, fontSize);
  // Padding is added here for either measurer, so a measurer must return the bare text size.
  size.width += 2.0f * style.padding;
  size.height += 2.0f * style.padding;
  return size;
}

ToastGUI::TextSize ToastGUI::measureWithDefaultFont(std::string_view text, int fontSize) {
  // fontMissing_ makes a failed load final for this object, so the load and its warning are not
  // repeated for every size tried.
  if (!font_ && !fontMissing_) {
    font_ = engine::text::Font::loadDefault();
    if (!font_) {
      fontMissing_ = true;
      engine::log::warn(kChannel, "toast: no font to measure with; sizes are estimated");
    }
  }
  if (!font_) {
    // About half an em per character is close enough to pick a size that fits.
    const float characters = static_cast<float>(engine::text::decodeUtf8(text).size());
    return {0.55f * static_cast<float>(fontSize) * characters, 1.2f * static_cast<float>(fontSize)};
  }
  engine::text::TextSettings settings;
  settings.fontSize = fontSize;
  settings.richText = labelStyle().richText;
  settings.horizontalOverflow = engine::text::HorizontalOverflow::Overflow;
  settings.verticalOverflow = engine::text::VerticalOverflow::Overflow;
  // Extents this large, together with overflow both ways, keep the text from being wrapped or cut,
  // so the natural size comes back.
  settings.extents = {1.0e6f, 1.0e6f};
  return {engine::text::preferredWidth(*font_, text, settings), engine::text::preferredHeight(*font_, text, settings)};
}

void ToastGUI::onUpdate() {
  if (!IsPlaying) return;
  PlayingTime += world().time().unscaledDeltaTime();
  // The test is strict: a duration of 0 ends at the first update with a positive time step.
  if (PlayingTime > Duration) IsPlaying = false;
}

void ToastGUI::onGui() {
  if (!IsPlaying) return;
  // Depth is shared overlay state; it is put back at the end so that later drawing is not moved to
  // the toast's depth.
  const int previous = engine::gui::depth();
  engine::gui::setDepth(kDepth);
  if (TextureBg) {
    engine::gui::texture(RectBg, TextureBg);
  } else {
    engine::gui::box(RectBg, kFallbackBackground);
  }
  engine::gui::label(RectLabel, TxtContent, labelStyle().gui);
  engine::gui::setDepth(previous);
}

}  // namespace Quenor
