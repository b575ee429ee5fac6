// The candidate bomb lanes beside a block: a band (near, middle, far, beyond) is drawn by the
// rule's chances, then the block's lane and the band pick a pattern. Draws, in this order:
// the band; for cells with an alternative pattern, a second value against lr_boomP; for cells
// with two outcomes, a coin (1 gives the first, 0 the second).
#include "gameplay/LevelGenerator.h"

namespace {

enum Band { Near, Middle, Far, Beyond };

Band drawBand(RandomSource& random, const BlockRule& rule) {
  const float r = random.Value();
  if (r <= rule.nearBoomP) return Near;
  if (r <= rule.nearBoomP + rule.middleBoomP) return Middle;
  if (r <= rule.nearBoomP + rule.middleBoomP + rule.farBoomP) return Far;
  return Beyond;
}

using Pair = std::array<int, 2>;

struct OneLane {
  int heads, tails;  // equal: no coin
};

struct TwoLanes {
  bool hasLr;
  Pair lr;  // with the alternative pattern
  Pair heads, tails;
};

constexpr TwoLanes plain(Pair lanes) { return {false, {}, lanes, lanes}; }
constexpr TwoLanes plain(Pair heads, Pair tails) { return {false, {}, heads, tails}; }
constexpr TwoLanes withLr(Pair lr, Pair heads, Pair tails) { return {true, lr, heads, tails}; }
constexpr TwoLanes withLr(Pair lr, Pair lanes) { return {true, lr, lanes, lanes}; }

// [beside light (off 1), beside heavy][block lane][band]
constexpr OneLane kBangX1[2][5][4] = {
    {{{1, 1}, {2, 2}, {3, 4}, {0, 0}},
     {{2, 0}, {3, 0}, {4, 0}, {0, 0}},
     {{3, 1}, {4, 0}, {4, 0}, {0, 0}},
     {{4, 2}, {4, 1}, {4, 0}, {0, 0}},
     {{3, 3}, {2, 2}, {1, 0}, {0, 0}}},
    {{{2, 2}, {3, 3}, {4, 4}, {0, 0}},
     {{3, 3}, {3, 4}, {0, 0}, {0, 0}},
     {{0, 0}, {4, 0}, {4, 0}, {4, 0}},
     {{1, 1}, {0, 1}, {0, 0}, {0, 0}},
     {{2, 2}, {1, 1}, {0, 0}, {0, 0}}},
};

// Beside a heavy block the far and beyond bands repeat the middle band. Lane 3's near
// alternative names lane 5, off the road; the walk drops it.
constexpr TwoLanes kBangX2[2][5][4] = {
    {{plain({1, 2}), plain({2, 3}), plain({3, 4}), plain({0, 0})},
     {withLr({0, 2}, {3, 2}, {0, 4}), withLr({0, 4}, {3, 4}), withLr({0, 4}, {0, 0}), plain({0, 0})},
     {withLr({1, 3}, {4, 3}, {1, 0}), withLr({0, 4}, {4, 0}), withLr({0, 4}, {0, 0}), plain({0, 0})},
     {withLr({2, 4}, {0, 4}, {2, 1}), withLr({0, 4}, {0, 1}), withLr({0, 4}, {0, 0}), plain({0, 0})},
     {plain({3, 2}), plain({2, 1}), plain({0, 1}), plain({0, 0})}},
    {{withLr({2, 4}, {2, 3}), plain({3, 4}), plain({3, 4}), plain({3, 4})},
     {withLr({3, 0}, {0, 0}), plain({3, 4}), plain({3, 4}), plain({3, 4})},
     {withLr({4, 1}, {0, 0}), plain({0, 4}), plain({0, 4}), plain({0, 4})},
     {withLr({5, 2}, {0, 0}), plain({0, 1}), plain({0, 1}), plain({0, 1})},
     {withLr({0, 2}, {1, 2}), plain({0, 1}), plain({0, 1}), plain({0, 1})}},
};

bool onRoad(int lane) { return lane >= 0 && lane < LevelGenerator::roadnum; }

}  // namespace

std::array<int, 1> LevelGenerator::GetBangX1(int idx, int off) {
  const Band band = drawBand(random_, setup_.gameNandu);
  if (!onRoad(idx)) return {0};
  const OneLane& cell = kBangX1[off == 1 ? 0 : 1][idx][band];
  if (cell.heads == cell.tails) return {cell.heads};
  return {Coin() == 1 ? cell.heads : cell.tails};
}

std::array<int, 2> LevelGenerator::GetBangX2(int idx, int off) {
  const Band band = drawBand(random_, setup_.gameNandu);
  if (!onRoad(idx)) return {0, 0};
  const TwoLanes& cell = kBangX2[off == 1 ? 0 : 1][idx][band];
  if (cell.hasLr && WithLr()) return cell.lr;
  if (cell.heads == cell.tails) return cell.heads;
  return Coin() == 1 ? cell.heads : cell.tails;
}
