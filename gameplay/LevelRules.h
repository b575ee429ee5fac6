#pragma once
// The rule draw of a level: which difficulty rule, how many moving blocks, whether they come
// in lines, and which looks. Pure functions over the tuning and the song's facts; the
// loading scene calls InitLevel once per load (again after a retry).
//
// GetGameRule, first condition that holds:
//   new player -> Rule0, Easy        idx 0 -> Rule1, Easy      idx 1 -> Rule2, Hard
//   idx 2 -> Rule3, Easy             idx 3 -> Rule4, Superhard
//   idx < 0 -> Rule0, difficulty unchanged
//   ex_level "hard" -> hardRule, Hard   "superhard" -> superHardRule, Superhard   else easyRule, Easy
#include "core/NanduEnum.h"
#include "gameplay/LevelSetup.h"
#include "gameplay/LevelTuning.h"
#include "gameplay/RandomSource.h"

#include <string_view>

struct GameRule {
  BlockRule rule;
  NanduEnum nownandu = NanduEnum::Easy;
};

// The song facts the draw needs.
struct SongRuleFacts {
  int songIndex = -1;  // position in MusicCenter.SongIDs, -1 when absent
  bool isNewPlayer = false;
  std::string_view exLevel;  // "", "hard" or "superhard"
};

struct LookPairs {
  std::array<BlockStyle, 2> blockStyles1;
  std::array<BlockStyle, 2> blockStyles2;
};

class LevelRules {
 public:
  // `nownandu` is the difficulty before the draw; a song not in the list keeps it.
  [[nodiscard]] static GameRule GetGameRule(int idx, bool isNewPlayer, std::string_view exLevel, NanduEnum nownandu,
                                            const LevelTuning& tuning);
  // Moving blocks for the difficulty: the row's value when both ends agree, else drawn from
  // [first, second).
  [[nodiscard]] static int GetMoveCount(NanduEnum nownandu, const LevelTuning& tuning, RandomSource& random);
  [[nodiscard]] static bool GetHasLineMove(NanduEnum nownandu, const LevelTuning& tuning);
  // Looks by the song's ex_level (whatever rule was drawn): block look first, bomb look second.
  [[nodiscard]] static LookPairs GetBoomAndBlockStyle(std::string_view exLevel, const LevelTuning& tuning);

  // All of the above in the loading scene's order, into a setup whose audio facts
  // (posEndTime), speed and heights the caller fills in.
  [[nodiscard]] static LevelSetup InitLevel(const SongRuleFacts& song, NanduEnum nownandu, const LevelTuning& tuning,
                                            RandomSource& random);
};
