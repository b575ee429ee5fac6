// Properties of generated levels over many seeds, every real chart, the generated roads and
// every rule a song can draw.
#include "GameplayFixtures.h"
#include "gameplay/ChartKeys.h"
#include "gameplay/LevelEnd.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelRules.h"
#include "gameplay/SplineExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace gameplay_testing {
namespace {

constexpr int kSeeds = 20;

// The rule draws a song can get: a new player, the first four list places, and later places of
// each level.
const std::vector<SongRuleFacts> kDraws = {{0, true, ""},         {0, false, ""},         {1, false, "superhard"},
                                           {2, false, "hard"},    {3, false, ""},         {7, false, ""},
                                           {8, false, "hard"},    {9, false, "superhard"}, {-1, false, "hard"}};

bool isBlock(std::string_view key) { return key == ChartKey::light || key == ChartKey::heavy; }

class LevelProperties : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    charts_ = new std::vector<Chart>(realCharts());
    roads_ = new std::vector<engine::RoadSpline>(realRoads());
  }
  static void TearDownTestSuite() {
    delete charts_;
    delete roads_;
  }
  static inline std::vector<Chart>* charts_ = nullptr;
  static inline std::vector<engine::RoadSpline>* roads_ = nullptr;
};

TEST_F(LevelProperties, HoldOverSeedsChartsRoadsAndRules) {
  ASSERT_GE(charts_->size(), 10u);
  ASSERT_FALSE(roads_->empty());
  const LevelTuning tuning = presetTuning();
  int levels = 0;
  for (const Chart& chart : *charts_) {
    for (size_t d = 0; d < kDraws.size(); ++d) {
      for (int seed = 0; seed < kSeeds; ++seed) {
        SCOPED_TRACE(testing::Message() << chart.name << " draw " << d << " seed " << seed);
        SeededRandom random(static_cast<std::uint64_t>(seed) * 7919 + d);
        const SongRuleFacts& song = kDraws[d];
        LevelSetup setup = LevelRules::InitLevel(song, NanduEnum::Easy, tuning, random);
        // The audio runs a few seconds past the last note; a new player stops at 30 s.
        const float clip = chart.notes.back().time / 1000 + 3;
        setup.posEndTime = LevelEnd::OnAudio(song.isNewPlayer, 30000, clip, 50).posEndTime;
        const engine::Spline& road = (*roads_)[static_cast<size_t>(seed) % roads_->size()].spline;

        LevelGenerator generator(random);
        generator.InitData(setup);
        std::vector<Rhythm> list = chart.notes;
        const auto result = generator.CreatePos(list, road);
        ASSERT_TRUE(result.has_value());
        ++levels;

        // Sorted; chart notes keep their chart order (the chart is in time order).
        for (size_t i = 1; i < list.size(); ++i) ASSERT_LE(list[i - 1].time, list[i].time);
        std::vector<const Rhythm*> notes;
        std::vector<const Rhythm*> bombs;
        for (const Rhythm& r : list) (r.pressKey == ChartKey::bang ? bombs : notes).push_back(&r);
        ASSERT_EQ(notes.size(), chart.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) ASSERT_EQ(notes[i]->time, chart.notes[i].time);

        // The cut, the lanes and the road spots.
        const int stop = result->stopIndex;
        EXPECT_EQ(stop, static_cast<int>(std::count_if(chart.notes.begin(), chart.notes.end(), [&](const Rhythm& r) {
                    return r.time <= setup.posEndTime;
                  })));
        EXPECT_EQ(result->placed, stop);
        int moves = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
          const Rhythm& n = *notes[i];
          ASSERT_GE(n.index, 0);
          ASSERT_LE(n.index, 4);
          ASSERT_EQ(n.pos.has_value(), static_cast<int>(i) < stop);
          if (n.pressKey == ChartKey::lrmove) {
            // A counted move follows a light note by at least the move gap; a line move follows
            // a move closer than that.
            ASSERT_GT(i, 0u);
            const Rhythm& before = *notes[i - 1];
            const float gap = n.time - before.time;
            const float moveGap = setup.gameNandu.small * 1000;
            if (before.pressKey == ChartKey::light && gap >= moveGap) {
              ++moves;
            } else {
              EXPECT_TRUE(setup.hasLineMove && before.pressKey == ChartKey::lrmove && gap < moveGap) << "at " << n.time;
            }
          }
          if (!n.pos) continue;
          EXPECT_FLOAT_EQ(n.len, 50 * (n.time / 1000 + 1) + 20);
          if (n.pressKey == ChartKey::endLong || n.pressKey == ChartKey::endLightLong) {
            EXPECT_LE(n.index, 3);
          }
        }
        EXPECT_EQ(moves, result->moves);
        EXPECT_LE(result->moves, setup.lrCount);

        // Bombs: on the road, in a window, beside a block of their time far enough from it and
        // from the note before it.
        const int windows = setup.isNewPlayer ? static_cast<int>(std::ceil(setup.posEndTime / 5000))
                                              : setup.gameNandu.boomCount;
        EXPECT_LE(static_cast<int>(bombs.size()), 2 * windows);
        EXPECT_EQ(static_cast<int>(bombs.size()), result->bombs);
        for (const Rhythm* b : bombs) {
          ASSERT_GE(b->index, 0);
          ASSERT_LE(b->index, 4);
          ASSERT_TRUE(b->pos.has_value());
          EXPECT_EQ(b->len, 0.0f);
          EXPECT_TRUE(b->style == setup.blockStyles1[1] || b->style == setup.blockStyles2[1]);
          bool explained = false;
          const auto first = std::lower_bound(notes.begin(), notes.end(), b->time,
                                              [](const Rhythm* n, float t) { return n->time < t; });
          for (size_t i = static_cast<size_t>(first - notes.begin());
               i < notes.size() && notes[i]->time == b->time && !explained; ++i) {
            const Rhythm& n = *notes[i];
            if (!isBlock(n.pressKey) || !n.pos) continue;
            const int previousLane = i == 0 ? 0 : notes[i - 1]->index;
            const std::string& previousKey = i == 0 ? n.pressKey : notes[i - 1]->pressKey;
            const int away = std::abs(b->index - n.index);
            explained = away >= (n.pressKey == ChartKey::heavy ? 3 : 2) && std::abs(b->index - previousLane) >= 2 &&
                        previousKey != ChartKey::endLong && previousKey != ChartKey::endLightLong &&
                        !(i >= 2 && previousKey == ChartKey::lrmove);
            if (explained) {
              // Up by boom_y and across to its lane from the block's road point.
              const engine::SplineSample at = SplineExtension::EvaluateByDistance(road, n.len);
              const glm::vec3 want = at.position + at.up * 1.0f + at.right * (-2.0f + static_cast<float>(b->index));
              EXPECT_NEAR(glm::length(b->pos->position - want), 0.0f, 1e-3f);
            }
          }
          EXPECT_TRUE(explained) << "bomb at " << b->time << " lane " << b->index;
        }
      }
    }
  }
  EXPECT_EQ(levels, static_cast<int>(charts_->size() * kDraws.size()) * kSeeds);
}

// Seeds are the only source of variety: the same seed lays out the same level.
TEST_F(LevelProperties, ASeedGivesOneLevel) {
  const Chart& chart = charts_->front();
  const auto lay = [&](std::uint64_t seed) {
    SeededRandom random(seed);
    LevelSetup setup = LevelRules::InitLevel({9, false, "superhard"}, NanduEnum::Easy, presetTuning(), random);
    setup.posEndTime = 1e9f;
    LevelGenerator generator(random);
    generator.InitData(setup);
    std::vector<Rhythm> list = chart.notes;
    EXPECT_TRUE(generator.CreatePos(list, roads_->front().spline).has_value());
    std::vector<std::tuple<float, std::string, int>> out;
    for (const Rhythm& r : list) out.emplace_back(r.time, r.pressKey, r.index);
    return out;
  };
  EXPECT_EQ(lay(42), lay(42));
  EXPECT_NE(lay(42), lay(43));
}

}  // namespace
}  // namespace gameplay_testing
