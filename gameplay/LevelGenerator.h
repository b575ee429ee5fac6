#pragma once
// Lays out a song's level from its parsed chart in one pass over the notes in chart order:
// each note gets a lane (0..4), a look, a height and a road spot; some light notes turn the
// next note into a moving block ("lrmove"); bombs ("bang") are added beside light and heavy
// blocks once per bomb window; the walk stops at the first note after the song's end; then
// bombs are merged and everything is sorted by time (notes of equal time keep chart order;
// bombs come after the notes they share a time with).
//
// The loading scene owns one generator for the scene's life: lineBlockCount carries over from
// one walk to the next (a retry), isNear is cleared by InitData. Randomness comes only from
// the RandomSource given at construction, which must outlive the generator.
//
// Road distance of a note at t ms: playerSpeed * (t / 1000 + 1) + 20; lane k lies at
// x = -2 + k across the road (5 lanes over a width of 6).
#include "engine/spline/Spline.h"
#include "gameplay/LevelSetup.h"
#include "gameplay/RandomSource.h"
#include "gameplay/Rhythm.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

struct LevelResult {
  // Chart-order index of the first note after the song's end, or the note count when every
  // note fits (reset at the start of every walk).
  int stopIndex = 0;
  int placed = 0;  // chart notes with a road spot
  int bombs = 0;
  int moves = 0;  // counted moving-block conversions
};

class LevelGenerator {
 public:
  static constexpr int roadnum = 5;
  static constexpr float roadWid = 6;
  static constexpr float offX_Old = roadWid / (roadnum + 1);       // lane spacing: 1
  static constexpr float min_x_value_old = offX_Old - roadWid / 2;  // lane 0: -2
  static constexpr float SToMs = 1000;

  explicit LevelGenerator(RandomSource& random) : random_(random) {}

  // Takes the setup of the coming walk and clears isNear. Call it once the setup is complete
  // (posEndTime comes with the audio), before each CreatePos, a retry's included.
  void InitData(const LevelSetup& setup);
  [[nodiscard]] const LevelSetup& setup() const { return setup_; }

  // Lays out `list` (chart order, as parsed) on `road` in place. An empty chart lays out
  // nothing: the list stays as it is and the answer is empty (logged).
  [[nodiscard]] std::optional<LevelResult> CreatePos(std::vector<Rhythm>& list, const engine::Spline& road);

  // The lane-change width for a gap in seconds: 0, 1, 3 or 5. May advance lineBlockCount and
  // set isNear.
  [[nodiscard]] int GetOffsetIndex(float timeGap);
  // A note's lane from the previous lane, its key and the gap (runs GetOffsetIndex first).
  [[nodiscard]] int GetNewIndex(int oldIdx, std::string_view key, float timeGap);
  // Bomb count beside a block: 1..maxBoomNumLight (off 1) or 1..maxBoomNumHeavy (off 2)
  // with chance boomP, else 0.
  [[nodiscard]] int GetBooms(int off);
  // Candidate bomb lanes: `len` 1 or 2 lanes beside a block in lane `idx`; off 1 beside a
  // light block, 2 beside a heavy one. Other counts give none. Candidates may lie too close
  // (the walk drops those) and, in one heavy pattern, off the road (lane 5, dropped too).
  [[nodiscard]] std::vector<int> GetBoomIdxs(int len, int idx, int off);
  [[nodiscard]] std::array<int, 1> GetBangX1(int idx, int off);
  [[nodiscard]] std::array<int, 2> GetBangX2(int idx, int off);

  [[nodiscard]] int lineBlockCount() const { return lineBlockCount_; }
  [[nodiscard]] bool isNear() const { return isNear_; }
  [[nodiscard]] float lrmoveTimeGap() const { return lrmoveTimeGap_; }

 private:
  struct Walk;

  // One bomb at the note's road distance, lane `lane`, look `style`; appended to addRhythms.
  void ADDADDBOOM(const engine::SplineSample& roadPoint, float time, int lane, BlockStyle style);
  // Tries to turn note i+1 (and with hasLineMove i+2) into a moving block.
  bool TryMoveBlock(std::vector<Rhythm>& list, size_t i, Walk& walk);

  [[nodiscard]] int Coin() { return random_.Range(0, 2); }
  [[nodiscard]] bool WithLr() { return random_.Value() <= setup_.gameNandu.lr_boomP; }

  RandomSource& random_;
  LevelSetup setup_;
  int lineBlockCount_ = 0;
  bool isNear_ = false;
  float lrmoveTimeGap_ = 0;
  std::vector<Rhythm> addRhythms_;
};
