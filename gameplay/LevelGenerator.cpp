/*
 * Places a chart's notes on the road in one walk and adds bombs beside them. InitData must supply
 * the setup before CreatePos runs. For each note CreatePos picks a lane from the previous lane and
 * the time gap, decides on bombs or on turning the next note into a moving one, and then computes
 * the spot on the spline. The helpers also work through members: GetOffsetIndex raises isNear_ and
 * counts in lineBlockCount_, which the walk reads and changes too. Bombs gather in addRhythms_ and
 * join the list after the walk.
 */
#include "gameplay/LevelGenerator.h"

#include "engine/core/Log.h"
#include "gameplay/ChartKeys.h"
#include "gameplay/SplineExtension.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kChannel = "level";
constexpr float kNewPlayerBombWindow = 5000;  // ms
constexpr int kLookPeriodMin = 15000;         // ms, drawn once per walk
constexpr int kLookPeriodEnd = 20000;

bool isMovable(std::string_view key) { return key == ChartKey::light || key == ChartKey::heavy || key == ChartKey::lrmove; }

bool isLongKey(std::string_view key) {
  return key == ChartKey::startLong || key == ChartKey::endLong || key == ChartKey::startLightLong ||
         key == ChartKey::endLightLong;
}

bool isLongEnd(std::string_view key) { return key == ChartKey::endLong || key == ChartKey::endLightLong; }

float laneX(int lane) { return LevelGenerator::min_x_value_old + LevelGenerator::offX_Old * static_cast<float>(lane); }

}  // namespace

// Local state of one walk.
struct LevelGenerator::Walk {
  int prevLane = 0;
  float prevTime = 0;
  int moveCount = 0;
  // The k-th bomb window ends at span * k / parts, each mark computed afresh in double: a
  // running float sum falls short of the last note and opens one window too many.
  double bombSpan = 0, bombMark = 0;
  int bombParts = 1, bombWindow = 1;
  float moveStep = 0, moveMark = 0;
  float lookPeriod = 0, lookMark = 0;
  bool bombArmed = false;
  bool moveArmed = false;
  int flips = 0;
  std::array<BlockStyle, 2> pair{};
};

void LevelGenerator::InitData(const LevelSetup& setup) {
  setup_ = setup;
  isNear_ = false;
}

std::optional<LevelResult> LevelGenerator::CreatePos(std::vector<Rhythm>& list, const engine::Spline& road) {
  LevelResult result;
  result.stopIndex = static_cast<int>(list.size());
  if (list.empty()) {
    engine::log::warn(kChannel, "the chart has no notes: no level");
    return std::nullopt;
  }
  const BlockRule& rule = setup_.gameNandu;
  const float lastTime = list.back().time;

  Walk walk;
  walk.prevTime = list.front().time;
  walk.pair = setup_.blockStyles1;
  lrmoveTimeGap_ = rule.small * SToMs;
  walk.bombSpan = setup_.isNewPlayer ? kNewPlayerBombWindow : lastTime;
  // The extra part puts the final mark on the last note, which cannot pass it: with boomCount 3
  // and a last note at 60000 ms the marks are 15000, 30000, 45000 and 60000, so bombs are armed at
  // most three times. A new player gets a mark every 5000 ms instead.
  walk.bombParts = setup_.isNewPlayer ? 1 : std::max(rule.boomCount, 0) + 1;
  walk.bombMark = walk.bombSpan / walk.bombParts;
  walk.lookPeriod = static_cast<float>(random_.Range(kLookPeriodMin, kLookPeriodEnd));
  walk.lookMark = walk.lookPeriod;
  // With no conversions allowed the move mark plays no part (and 0.8 T / 0 is no step).
  walk.moveStep = setup_.lrCount > 0 ? 0.8f * lastTime / static_cast<float>(setup_.lrCount) : 0.0f;
  // With lrCount 4 and a last note at 60000 ms the marks fall at about 12000, 24000, 36000 and
  // 48000 ms, which keeps the first fifth free of conversions.
  walk.moveMark = 0.2f * lastTime;

  const BlockHeights& h = setup_.heights;
  const double roadLength = road.length();
  int beyondRoad = 0;
  // Bombs are kept apart because pushing them into the list during the walk could invalidate the
  // reference to the current note and would make the loop visit them.
  addRhythms_.clear();

  for (size_t i = 0; i < list.size(); ++i) {
    Rhythm& note = list[i];
    const float t = note.time;
    if (t > setup_.posEndTime) {
      // This index is taken before the bombs are merged; afterwards the first unplaced note stands
      // at stopIndex + bombs.
      result.stopIndex = static_cast<int>(i);
      break;
    }

    // A note passes one mark at most, and arming is a flag, so unused windows do not add up.
    if (t > walk.bombMark) {
      walk.bombMark = walk.bombSpan * ++walk.bombWindow / walk.bombParts;
      walk.bombArmed = true;
    }
    if (t > walk.moveMark) {
      walk.moveMark += walk.moveStep;
      walk.moveArmed = true;
    }
    if (t > walk.lookMark) {
      walk.lookMark += walk.lookPeriod;
      ++walk.flips;
      walk.pair = walk.flips % 2 == 1 ? setup_.blockStyles2 : setup_.blockStyles1;
    }

    const std::string_view key = note.pressKey;
    const float gap = (t - walk.prevTime) / SToMs;
    const int lane = GetNewIndex(walk.prevLane, key, gap);
    note.index = lane;

    // Blocks (light, heavy, moving, long-note ends) sit in their lane; high stretches at the
    // road's centre; other keys (jumps, machines, swings) at the centre on the road, their
    // look unchanged.
    const bool isHigh = key == ChartKey::startHigh || key == ChartKey::endHigh;
    const bool inLane = isMovable(key) || isLongKey(key);
    float y = 0;
    if (key == ChartKey::light || key == ChartKey::lrmove) y = h.light_y;
    else if (key == ChartKey::heavy) y = h.heavy_y;
    else if (isLongKey(key)) y = h.long_y;
    else if (isHigh) y = h.high_y;
    const float x = inLane ? laneX(lane) : 0.0f;
    if (inLane || isHigh) note.style = walk.pair[0];

    int bombCount = 0;
    std::vector<int> candidates;
    // GetNewIndex may have raised the flag for this very note; a key that is not movable leaves it
    // standing for the next block that is. This branch also bypasses TryMoveBlock.
    if (isMovable(key) && isNear_) {
      isNear_ = false;  // the block after a one-lane step gets no bombs
    } else if (key == ChartKey::light) {
      bombCount = random_.Value() < 0.5f ? 1 : 2;
      if (TryMoveBlock(list, i, walk)) {
        bombCount = 0;
      } else {
        candidates = GetBoomIdxs(bombCount, lane, 1);
      }
    } else if (key == ChartKey::heavy) {
      bombCount = std::min(GetBooms(2), 2);
      if (bombCount > 0) candidates = GetBoomIdxs(bombCount, lane, 2);
    }

    if (lane == walk.prevLane) {
      ++lineBlockCount_;
      // Only the bombs are given up; bombArmed stays set, so a later note can still use the
      // window.
      if (lineBlockCount_ == rule.maxLine - 1) bombCount = 0;
    } else {
      lineBlockCount_ = 0;
    }

    // At speed 10 a note at 3000 ms lies at 10 * (3 + 1) + 20 = 60.
    note.len = setup_.playerSpeed * (t / SToMs + 1) + 20;
    if (note.len > roadLength) ++beyondRoad;
    const engine::SplineSample roadPoint = SplineExtension::EvaluateByDistance(road, note.len);
    engine::SplineSample spot = roadPoint;
    spot.position += spot.up * y + spot.right * x;
    note.pos = spot;
    ++result.placed;

    const bool afterMove = i >= 2 && list[i - 1].pressKey == ChartKey::lrmove;
    if (bombCount > 0 && !afterMove && walk.bombArmed) {
      if (candidates.size() == 2 && candidates[0] == candidates[1]) candidates.pop_back();
      const std::string_view previousKey = i == 0 ? key : std::string_view(list[i - 1].pressKey);
      for (const int c : candidates) {
        if (c < 0 || c >= roadnum) {
          engine::log::debug(kChannel, "bomb lane {} is off the road; dropped", c);
          continue;
        }
        // A bomb keeps at least two lanes from both this note and the previous one: with those in
        // lanes 0 and 1, the first lane allowed is 3. A heavy note demands three lanes from
        // itself.
        if (std::abs(c - lane) <= 1 || std::abs(c - walk.prevLane) <= 1) continue;
        if (key == ChartKey::heavy && std::abs(c - lane) == 2) continue;
        if (isLongEnd(previousKey)) continue;
        ADDADDBOOM(roadPoint, t, c, walk.pair[1]);
      }
      // The window is spent even when every candidate was refused.
      walk.bombArmed = false;
    }

    walk.prevLane = lane;
    walk.prevTime = t;
  }

  if (beyondRoad > 0) {
    engine::log::error(kChannel, "{} notes lie beyond the road's end ({:.0f}); they sit at its end", beyondRoad,
                       roadLength);
  }
  result.bombs = static_cast<int>(addRhythms_.size());
  result.moves = walk.moveCount;
  for (Rhythm& bomb : addRhythms_) list.push_back(std::move(bomb));
  addRhythms_.clear();
  // Stable, so ties keep chart order and a bomb follows the note it belongs to.
  std::stable_sort(list.begin(), list.end(), RhythmComparer{});
  return result;
}

bool LevelGenerator::TryMoveBlock(std::vector<Rhythm>& list, size_t i, Walk& walk) {
  if (walk.moveCount >= setup_.lrCount || setup_.lrCount == 0 || !walk.moveArmed) return false;
  if (i + 1 >= list.size()) return false;
  Rhythm& next = list[i + 1];
  if (next.time - list[i].time < lrmoveTimeGap_ || !isMovable(next.pressKey)) return false;

  // The key is rewritten before the walk reaches this note, so the next round places it as a
  // moving block, which draws no bombs.
  next.pressKey = ChartKey::lrmove;
  ++walk.moveCount;
  walk.moveArmed = false;
  if (setup_.hasLineMove && i + 2 < list.size()) {
    Rhythm& after = list[i + 2];
    // A follower closer than the gap is converted as well, without counting towards lrCount: with
    // small at 0.3, one that comes 200 ms later qualifies.
    if (after.time - next.time < lrmoveTimeGap_ && isMovable(after.pressKey)) after.pressKey = ChartKey::lrmove;
  }
  return true;
}

void LevelGenerator::ADDADDBOOM(const engine::SplineSample& roadPoint, float time, int lane, BlockStyle style) {
  engine::SplineSample spot = roadPoint;
  spot.position += spot.up * setup_.heights.boom_y + spot.right * laneX(lane);
  addRhythms_.emplace_back(time, std::string(ChartKey::bang), lane, spot, style);
}

// Gives the reach of the next lane change, where 5 means a free choice of lane. The tests go
// upwards, so they rely on thresholds in rising order.
int LevelGenerator::GetOffsetIndex(float timeGap) {
  const BlockRule& rule = setup_.gameNandu;
  if (timeGap <= setup_.absLine) return 0;
  if (timeGap <= rule.small) return 0;
  if (timeGap <= rule.middle) {
    // A coin of 0 keeps the lane until the count reaches maxLine, which forces the step of one
    // lane.
    if (Coin() == 0) {
      ++lineBlockCount_;
      if (lineBlockCount_ < rule.maxLine) return 0;
    }
    lineBlockCount_ = 0;
    isNear_ = true;
    return 1;
  }
  if (timeGap <= rule.big) return rule.name == "superhard" ? 5 : 3;
  if (timeGap > rule.moreBig) return 5;
  return 0;
}

int LevelGenerator::GetNewIndex(int oldIdx, std::string_view key, float timeGap) {
  const int offset = GetOffsetIndex(timeGap);
  // A long note's end ignores the offset and holds the previous lane, within 0 to 3.
  // GetOffsetIndex has already run, so the counter and isNear_ may have changed even so.
  if ((offset == 0 && key != ChartKey::light) || isLongEnd(key)) return std::clamp(oldIdx, 0, 3);
  if (offset == 0) return oldIdx;
  if (offset == 5) return random_.Range(0, roadnum);
  // The upper bound is exclusive, hence the + 1. The old lane is in the range too: a step of 1
  // from lane 0 draws 0 or 1.
  return random_.Range(std::max(oldIdx - offset, 0), std::min(oldIdx + offset, roadnum - 1) + 1);
}

int LevelGenerator::GetBooms(int off) {
  const BlockRule& rule = setup_.gameNandu;
  if (random_.Value() > rule.boomP) return 0;
  const int most = off == 1 ? rule.maxBoomNumLight : rule.maxBoomNumHeavy;
  // A cap below 1 would leave nothing to draw from, so it counts as no bombs.
  return most < 1 ? 0 : random_.Range(1, most + 1);
}

// The lanes are only proposals, which CreatePos still checks against the road and the neighbouring
// notes. A len other than 1 or 2 yields none.
std::vector<int> LevelGenerator::GetBoomIdxs(int len, int idx, int off) {
  if (len == 1) {
    const auto lanes = GetBangX1(idx, off);
    return {lanes.begin(), lanes.end()};
  }
  if (len == 2) {
    const auto lanes = GetBangX2(idx, off);
    return {lanes.begin(), lanes.end()};
  }
  return {};
}
