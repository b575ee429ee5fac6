// The hall's pure rules: the rate-popup gate, the difficulty badge, the preview start, the
// marquee step and the case-blind search text.
#include "content/MusicItem.h"
#include "frontend/AudioVisualization2D.h"
#include "frontend/HallCNManager.h"
#include "frontend/LittleItem.h"
#include "frontend/SearchText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unrated players pass the gate at run 1, fail at 2 and pass again from 3 on, so a simple "at
// least one run" test would break on the 2 row. The two rated rows reuse counts 1 and 3, which are
// open to an unrated player, to prove that having rated overrides the count.
TEST(HallRulesTest, TheRateForCoinsPopupShowsOnTheFirstAndFromTheThirdRunUntilRated) {
  struct Case {
    bool torating;
    int playNum;
    bool shown;
  };
  for (const Case& c : {Case{false, 0, false}, Case{false, 1, true}, Case{false, 2, false}, Case{false, 3, true},
                        Case{false, 17, true}, Case{true, 1, false}, Case{true, 3, false}}) {
    EXPECT_EQ(HallCNManager::ShowsRatePopup(c.torating, c.playNum), c.shown)
        << "torating " << c.torating << ", Play_num " << c.playNum;
  }
}

TEST(HallRulesTest, TheDifficultyBadgeFollowsExLevel) {
  struct Case {
    const char* level;
    const char* key;
    float green;
  };
  // Green alone tells the three badges apart, since 180, 82 and 249 all differ. The level is
  // matched case-sensitively: "Hard" falls back to the same default badge as an empty or unlisted
  // level.
  for (const Case& c : {Case{"hard", "Hall_MusicItem_03", 180.0f / 255.0f}, Case{"superhard", "Hall_MusicItem_04", 82.0f / 255.0f},
                        Case{"", "Hall_MusicItem_02", 249.0f / 255.0f}, Case{"Hard", "Hall_MusicItem_02", 249.0f / 255.0f},
                        Case{"easy", "Hall_MusicItem_02", 249.0f / 255.0f}}) {
    const LittleItem::Badge badge = LittleItem::BadgeOf(c.level);
    EXPECT_EQ(badge.key, c.key) << c.level;
    EXPECT_FLOAT_EQ(badge.color.g, c.green) << c.level;
  }
}

TEST(HallRulesTest, APreviewStartThatIsNoNumberReadsZero) {
  struct Case {
    const char* text;
    float ms;
  };
  // A leading space is skipped and a fraction is kept, while text without digits, even a lone
  // minus sign, yields 0 instead of an error.
  for (const Case& c : {Case{"45000", 45000}, Case{"1500.5", 1500.5f}, Case{" 200", 200}, Case{"", 0}, Case{"soon", 0},
                        Case{"-", 0}}) {
    MusicItem song;
    song.musicId = "US001";
    song.ex_listen = c.text;
    EXPECT_FLOAT_EQ(LittleItem::ListenStart(song), c.ms) << "'" << c.text << "'";
  }
}

TEST(HallRulesTest, TheMarqueeWrapsToTheRightEdgeOnceTheTextHasLeftItsWindow) {
  // A 400-wide window and a 600-wide text: the text has left once x <= -(200 + 600 + 10).
  EXPECT_FLOAT_EQ(LittleItem::MarqueeStep(-200, 5, 400, 600), -205);
  // One unit short of the limit: -804 - 5 = -809 is still above -810, so the text keeps moving.
  EXPECT_FLOAT_EQ(LittleItem::MarqueeStep(-804, 5, 400, 600), -809);
  // Here -805 - 5 = -810 meets the limit exactly, and the result is half the window, 400 / 2 =
  // 200.
  EXPECT_FLOAT_EQ(LittleItem::MarqueeStep(-805, 5, 400, 600), 200) << "reaching the target wraps";
  // A 400-wide text fits its 600-wide window, yet it still moves by 5. Deciding whether a title
  // should run at all is left to the caller.
  EXPECT_FLOAT_EQ(LittleItem::MarqueeStep(-100, 5, 600, 400), -105) << "the step itself never checks the width";
}

TEST(HallRulesTest, SearchTextIgnoresTheCaseOfAsciiAndLatinLettersOnly) {
  struct Case {
    const char* haystack;
    const char* needle;
    bool found;
  };
  // Accented Latin letters fold like ASCII ones, whereas Chinese text has to match as written. A
  // needle longer than the text is not found, and an empty needle matches everything, which lets
  // an empty search field list all songs.
  for (const Case& c : {Case{"Neon Skyline", "SKY", true}, Case{"Neon Skyline", "sky", true},
                        Case{"Café Élan", "ÉLAN", true}, Case{"ŁÓDŹ nights", "łódź", true},
                        Case{"夜空的歌", "空的", true}, Case{"夜空的歌", "天", false}, Case{"Neon", "neon city", false},
                        Case{"Neon", "", true}}) {
    EXPECT_EQ(search_text::contains(c.haystack, c.needle), c.found) << c.haystack << " / " << c.needle;
  }
}

TEST(HallRulesTest, SpectrumBarsWeighTheMiddleMostAndClampToOne) {
  // 64 bars: the edges weigh 1/64 * 50 * 0.25, bars 31 and 32 weigh 31^2 * 0.5 + 32/64 * 50 * 0.25.
  const float edge = 1.0f / 64.0f * 50.0f * 0.25f;
  // This comes to 480.5 + 6.25 = 486.75, against about 0.195 at the edge. The middle samples are
  // therefore only 0.0001, giving about 0.049 and staying below the clamp.
  const float middle = 31.0f * 31.0f * 0.5f + 32.0f / 64.0f * 50.0f * 0.25f;
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(0.1f, 0, 64, 50), 0.1f * edge);
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(0.1f, 63, 64, 50), 0.1f * edge);
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(0.0001f, 31, 64, 50), 0.0001f * middle);
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(0.0001f, 32, 64, 50), 0.0001f * middle);
  // Unclamped this would be 0.5 * 486.75, about 243, so it shows the upper limit; the negative
  // sample after it shows the lower one.
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(0.5f, 31, 64, 50), 1.0f);
  EXPECT_FLOAT_EQ(AudioVisualization2D::BarValue(-1.0f, 10, 64, 50), 0.0f);
}

}  // namespace
