/*
 * Checks the toast's layout, numbering, lifetime and drawing directly on its single object,
 * without the SDK. Most tests replace the text measurer with one of simple proportions, so that
 * font size and rectangles follow from arithmetic; one keeps the engine's own font. The screen
 * size has to be set before a toast is shown, because showing it works out the layout. After that,
 * frames of the World move its time forward, and a GUI pass draws it while it is playing.
 */
#include "platform/ToastGUI.h"

#include "support/CoreFixture.h"

#include "engine/graphics/RenderSystem.h"
#include "engine/overlay/ImGuiOverlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace platform_testing {
namespace {

using Quenor::ToastGUI;

// Every character is half the font size wide and one line is the font size high, so the
// expected sizes can be worked out by hand.
ToastGUI::TextSize halfEmPerCharacter(std::string_view text, int fontSize) {
  // For example "hello" at size 118 is 0.5 * 118 * 5 = 295 wide and 118 high. The length is
  // counted in bytes, so a character outside ASCII would count more than once.
  return {0.5f * static_cast<float>(fontSize) * static_cast<float>(text.size()), static_cast<float>(fontSize)};
}

class ToastTest : public core_testing::CoreFixture {
 protected:
  ToastTest() { screen(1080, 1920); }

  void screen(int width, int height) { engine::RenderSystem::of(world()).renderer().setScreenSize({width, height}); }

  // Installs the measurer on each call, before the caller shows any text, so the sizes that follow
  // do not depend on a real font.
  ToastGUI& toast() {
    ToastGUI* made = ToastGUI::Instance();
    EXPECT_NE(made, nullptr);
    made->SetTextMeasurer(halfEmPerCharacter);
    return *made;
  }
};

TEST_F(ToastTest, OneObjectWithTheBuiltInBackground) {
  ToastGUI* first = ToastGUI::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ToastGUI::Instance(), first);
  EXPECT_EQ(first->object().name(), "QUENOR_TOAST_GUI");
  EXPECT_TRUE(first->TextureBg) << "QuenorTamrelTool/QUENOR_TAMREL_TOAST_BACKGROUND";
}

TEST_F(ToastTest, TheFontIsTheFirstSizeAtWhichTheTextFitsEightTenthsOfTheBox) {
  // Text widths include the label's padding of 2 on each side.
  const struct {
    // The box takes eight tenths of the screen width, kept between 600 and 1920: 1080 gives 864,
    // 540 would give 432 and becomes 600, 3000 would give 2400 and becomes 1920. The text may then
    // fill eight tenths of the box, 691.2 for a box of 864.
    int screenWidth;
    size_t characters;
    float boxWidth;
    int fontSize;
  } cases[] = {
      {1080, 1, 864.0f, 118},   // 59 + 4 < 691.2
      {1080, 11, 864.0f, 118},  // 649 + 4 < 691.2
      {1080, 12, 864.0f, 102},  // 708 + 4 too wide at 118; 612 + 4 fits at 102
      {1080, 14, 864.0f, 96},   // 714 at 102; 672 + 4 at 96
      {1080, 28, 864.0f, 48},   // 896 at 64; 672 + 4 at 48
      {1080, 57, 864.0f, 24},   // 912 at 32; 684 + 4 at 24
      {1080, 500, 864.0f, 24},  // fits at no size: the smallest
      {540, 10, 600.0f, 80},    // the box is at least 600 wide (limit 480): 480 + 4 at 96 is too wide
      {3000, 27, 1920.0f, 102}, // and at most 1920 (limit 1536): 1593 + 4 at 118 is too wide
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screenWidth << " px, " << c.characters << " characters");
    // The size changes before the toast is shown again; the same toast object goes through all the
    // cases, so each show must recompute both box and font.
    screen(c.screenWidth, 1920);
    ToastGUI& shown = toast();
    shown.ShowToast(std::string(c.characters, 'x'), 2.0f);
    EXPECT_FLOAT_EQ(shown.RectBg.width, c.boxWidth);
    EXPECT_EQ(shown.FontSize(), c.fontSize);
  }
}

TEST_F(ToastTest, BoxAndTextAreCentredAndTheBoxIsTheTextHeightPlus44) {
  ToastGUI& shown = toast();
  shown.ShowToast("hello", 2.0f);  // 118 px: 295 + 4 wide, 118 + 4 high
  EXPECT_FLOAT_EQ(shown.RectBg.width, 864.0f);
  EXPECT_FLOAT_EQ(shown.RectBg.height, 122.0f + 44.0f);
  // Gives 108 on the left and, on the next line, 877 at the top, since the box is 166 high.
  EXPECT_FLOAT_EQ(shown.RectBg.x, (1080.0f - 864.0f) / 2.0f);
  EXPECT_FLOAT_EQ(shown.RectBg.y, (1920.0f - 166.0f) / 2.0f);
  EXPECT_FLOAT_EQ(shown.RectLabel.width, 299.0f);
  EXPECT_FLOAT_EQ(shown.RectLabel.height, 122.0f);
  // The label is centred by its padded size: 299 wide puts its left edge at 390.5 and its middle
  // at 540.
  EXPECT_FLOAT_EQ(shown.RectLabel.x + shown.RectLabel.width / 2.0f, 540.0f);
  EXPECT_FLOAT_EQ(shown.RectLabel.y + shown.RectLabel.height / 2.0f, 960.0f);
}

TEST_F(ToastTest, EachToastHasTheNextNumberAndReplacesTheOneShown) {
  ToastGUI& shown = toast();
  EXPECT_EQ(shown.ShowToast("first", 2.0f), 1);
  frame(30);
  EXPECT_EQ(shown.ShowToast("second", 1.0f), 2);
  EXPECT_EQ(shown.TxtContent, "second");
  // Thirty frames of the first toast have passed by now, so a zero here shows that the replacement
  // starts its time afresh instead of inheriting what had elapsed.
  EXPECT_EQ(shown.PlayingTime, 0.0f);
  EXPECT_EQ(shown.Duration, 1.0f);
  EXPECT_TRUE(shown.IsPlaying);
}

TEST_F(ToastTest, ItStaysForItsDurationOfUnscaledTimeAlsoWhilePaused) {
  ToastGUI& shown = toast();
  // With a scale of zero the scaled time stands still, so a toast that counted it would never end.
  world().time().setTimeScale(0.0f);
  shown.ShowToast("paused", 2.0f);
  frame(119);
  EXPECT_TRUE(shown.IsPlaying) << "119 frames are less than two seconds";
  // That makes 121 frames, just over two seconds at 60 per second. Stepping past frame 120 avoids
  // depending on how the sum of frame times rounds exactly at the limit.
  frame(2);
  EXPECT_FALSE(shown.IsPlaying);
}

TEST_F(ToastTest, ItDrawsItsBackgroundOnlyWhilePlayingAndRestoresTheDepth) {
  engine::ImGuiOverlay overlay{{}};
  ToastGUI& shown = toast();
  int depthAfter = -1;
  // Runs one frame of the World, then one GUI pass between beginFrame and endFrame, and looks for
  // a batch that uses the toast's texture. Each call therefore also moves the toast's time on by a
  // frame.
  const auto drawnBackground = [&] {
    frame();
    overlay.beginFrame({1080, 1920}, 1.0f / 60.0f, {});
    // The 7 is a marker: set before the objects draw and read back afterwards, it shows whether
    // the toast left the depth as it found it.
    engine::gui::setDepth(7);
    world().sendGui();
    depthAfter = engine::gui::depth();
    bool found = false;
    for (const auto& batch : overlay.endFrame()) found = found || batch.texture == shown.TextureBg;
    return found;
  };
  ASSERT_TRUE(shown.TextureBg);
  EXPECT_FALSE(drawnBackground());
  shown.ShowToast("drawn", 0.5f);
  EXPECT_TRUE(drawnBackground());
  EXPECT_EQ(depthAfter, 7);
  // Half a second is about 30 frames, so 40 more are enough to end the toast before the last pass.
  frame(40);
  EXPECT_FALSE(drawnBackground());
}

TEST_F(ToastTest, TheDefaultMeasurerUsesTheEnginesFont) {
  // Goes to the instance directly, because the fixture's toast() would replace the default
  // measurer.
  ToastGUI* shown = ToastGUI::Instance();
  ASSERT_NE(shown, nullptr);
  shown->ShowToast("OK", 1.0f);
  EXPECT_EQ(shown->FontSize(), 118);
  // The label's padding alone accounts for 4, so anything above that proves the text itself was
  // measured.
  EXPECT_GT(shown->RectLabel.width, 4.0f);
  EXPECT_GT(shown->RectLabel.height, 4.0f);
  // Far too long to fit at any size, so the smallest is used, here with characters outside ASCII
  // in the text.
  shown->ShowToast(std::string(300, 'W') + "网络连接失败", 1.0f);
  EXPECT_EQ(shown->FontSize(), 24);
}

}  // namespace
}  // namespace platform_testing
