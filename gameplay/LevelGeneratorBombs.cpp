// The candidate bomb lanes beside a block: a band (near, middle, far, beyond) is drawn by the
// rule's chances, then each lane of the block has its pattern. "a|b" in the comments is a coin:
// 1 gives a, 0 gives b; "lr" is a second draw against lr_boomP.
#include "gameplay/LevelGenerator.h"

namespace {

enum class Band { Near, Middle, Far, Beyond };

Band drawBand(RandomSource& random, const BlockRule& rule) {
  const float r = random.Value();
  if (r <= rule.nearBoomP) return Band::Near;
  if (r <= rule.nearBoomP + rule.middleBoomP) return Band::Middle;
  if (r <= rule.nearBoomP + rule.middleBoomP + rule.farBoomP) return Band::Far;
  return Band::Beyond;
}

}  // namespace

std::array<int, 1> LevelGenerator::GetBangX1(int idx, int off) {
  const Band band = drawBand(random_, setup_.gameNandu);
  const auto pick = [this](int a, int b) { return Coin() == 1 ? a : b; };
  if (off == 1) {  // beside a light block
    switch (idx) {
      case 0:  // 1 | 2 | 3|4 | 0
        switch (band) {
          case Band::Near: return {1};
          case Band::Middle: return {2};
          case Band::Far: return {pick(3, 4)};
          case Band::Beyond: return {0};
        }
        break;
      case 1:  // 2|0 | 3|0 | 4|0 | 0
        switch (band) {
          case Band::Near: return {pick(2, 0)};
          case Band::Middle: return {pick(3, 0)};
          case Band::Far: return {pick(4, 0)};
          case Band::Beyond: return {0};
        }
        break;
      case 2:  // 3|1 | 4|0 | 4|0 | 0
        switch (band) {
          case Band::Near: return {pick(3, 1)};
          case Band::Middle: return {pick(4, 0)};
          case Band::Far: return {pick(4, 0)};
          case Band::Beyond: return {0};
        }
        break;
      case 3:  // 4|2 | 4|1 | 4|0 | 0
        switch (band) {
          case Band::Near: return {pick(4, 2)};
          case Band::Middle: return {pick(4, 1)};
          case Band::Far: return {pick(4, 0)};
          case Band::Beyond: return {0};
        }
        break;
      case 4:  // 3 | 2 | 1|0 | 0
        switch (band) {
          case Band::Near: return {3};
          case Band::Middle: return {2};
          case Band::Far: return {pick(1, 0)};
          case Band::Beyond: return {0};
        }
        break;
      default: break;
    }
    return {0};
  }
  switch (idx) {  // beside a heavy block
    case 0:  // 2 | 3 | 4 | 0
      switch (band) {
        case Band::Near: return {2};
        case Band::Middle: return {3};
        case Band::Far: return {4};
        case Band::Beyond: return {0};
      }
      break;
    case 1:  // 3 | 3|4 | 0 | 0
      switch (band) {
        case Band::Near: return {3};
        case Band::Middle: return {pick(3, 4)};
        default: return {0};
      }
    case 2:  // 0 | 4|0 | 4|0 | 4|0
      if (band == Band::Near) return {0};
      return {pick(4, 0)};
    case 3:  // 1 | 0|1 | 0 | 0
      switch (band) {
        case Band::Near: return {1};
        case Band::Middle: return {pick(0, 1)};
        default: return {0};
      }
    case 4:  // 2 | 1 | 0 | 0
      switch (band) {
        case Band::Near: return {2};
        case Band::Middle: return {1};
        default: return {0};
      }
    default: break;
  }
  return {0};
}

std::array<int, 2> LevelGenerator::GetBangX2(int idx, int off) {
  using Pair = std::array<int, 2>;
  const Band band = drawBand(random_, setup_.gameNandu);
  const auto pick = [this](Pair a, Pair b) { return Coin() == 1 ? a : b; };
  if (off == 1) {  // beside a light block
    switch (idx) {
      case 0:
        switch (band) {
          case Band::Near: return {1, 2};
          case Band::Middle: return {2, 3};
          case Band::Far: return {3, 4};
          case Band::Beyond: return {0, 0};
        }
        break;
      case 1:  // lr {0,2} else {3,2}|{0,4} | lr {0,4} else {3,4} | lr {0,4} else {0,0} | {0,0}
        switch (band) {
          case Band::Near: return WithLr() ? Pair{0, 2} : pick({3, 2}, {0, 4});
          case Band::Middle: return WithLr() ? Pair{0, 4} : Pair{3, 4};
          case Band::Far: return WithLr() ? Pair{0, 4} : Pair{0, 0};
          case Band::Beyond: return {0, 0};
        }
        break;
      case 2:  // lr {1,3} else {4,3}|{1,0} | lr {0,4} else {4,0} | lr {0,4} else {0,0} | {0,0}
        switch (band) {
          case Band::Near: return WithLr() ? Pair{1, 3} : pick({4, 3}, {1, 0});
          case Band::Middle: return WithLr() ? Pair{0, 4} : Pair{4, 0};
          case Band::Far: return WithLr() ? Pair{0, 4} : Pair{0, 0};
          case Band::Beyond: return {0, 0};
        }
        break;
      case 3:  // lr {2,4} else {0,4}|{2,1} | lr {0,4} else {0,1} | lr {0,4} else {0,0} | {0,0}
        switch (band) {
          case Band::Near: return WithLr() ? Pair{2, 4} : pick({0, 4}, {2, 1});
          case Band::Middle: return WithLr() ? Pair{0, 4} : Pair{0, 1};
          case Band::Far: return WithLr() ? Pair{0, 4} : Pair{0, 0};
          case Band::Beyond: return {0, 0};
        }
        break;
      case 4:
        switch (band) {
          case Band::Near: return {3, 2};
          case Band::Middle: return {2, 1};
          case Band::Far: return {0, 1};
          case Band::Beyond: return {0, 0};
        }
        break;
      default: break;
    }
    return {0, 0};
  }
  // Beside a heavy block the far and beyond bands behave like the middle band.
  const bool near = band == Band::Near;
  switch (idx) {
    case 0: return near ? (WithLr() ? Pair{2, 4} : Pair{2, 3}) : Pair{3, 4};
    case 1: return near ? (WithLr() ? Pair{3, 0} : Pair{0, 0}) : Pair{3, 4};
    case 2: return near ? (WithLr() ? Pair{4, 1} : Pair{0, 0}) : Pair{0, 4};
    case 3: return near ? (WithLr() ? Pair{5, 2} : Pair{0, 0}) : Pair{0, 1};
    case 4: return near ? (WithLr() ? Pair{0, 2} : Pair{1, 2}) : Pair{0, 1};
    default: return {0, 0};
  }
}
