/*
 * Turns the tuning and a song's facts into a LevelSetup. InitLevel draws the rule first, because
 * the difficulty that comes out of it, not the one passed in, selects the moving-block count and
 * the line-move switch; the looks follow ex_level alone. Nothing is kept between calls, and the
 * one random step is the count.
 */
#include "gameplay/LevelRules.h"

namespace {

// Row of the per-difficulty tables; AbsLine (not a song difficulty) reads the Easy row.
size_t difficultyRow(NanduEnum nandu) {
  switch (nandu) {
    case NanduEnum::Hard: return 1;
    case NanduEnum::Superhard: return 2;
    default: return 0;
  }
}

size_t levelRow(std::string_view exLevel) {
  if (exLevel == "hard") return 1;
  if (exLevel == "superhard") return 2;
  return 0;
}

}  // namespace

GameRule LevelRules::GetGameRule(int idx, bool isNewPlayer, std::string_view exLevel, NanduEnum nownandu,
                                 const LevelTuning& tuning) {
  if (isNewPlayer) return {tuning.Rule0, NanduEnum::Easy};
  switch (idx) {
    case 0: return {tuning.Rule1, NanduEnum::Easy};
    case 1: return {tuning.Rule2, NanduEnum::Hard};
    case 2: return {tuning.Rule3, NanduEnum::Easy};
    case 3: return {tuning.Rule4, NanduEnum::Superhard};
    default: break;
  }
  // Indexes 0 to 3 have returned above, so ex_level decides only from index 4 on.
  if (idx < 0) return {tuning.Rule0, nownandu};
  if (exLevel == "hard") return {tuning.hardRule, NanduEnum::Hard};
  if (exLevel == "superhard") return {tuning.superHardRule, NanduEnum::Superhard};
  return {tuning.easyRule, NanduEnum::Easy};
}

int LevelRules::GetMoveCount(NanduEnum nownandu, const LevelTuning& tuning, RandomSource& random) {
  const auto& [least, most] = tuning.MoveBlockNumConfigs[difficultyRow(nownandu)];
  // Equal ends consume no random value; a row {2, 5} gives 2, 3 or 4.
  return least == most ? least : random.Range(least, most);
}

bool LevelRules::GetHasLineMove(NanduEnum nownandu, const LevelTuning& tuning) {
  switch (nownandu) {
    case NanduEnum::Easy:
    case NanduEnum::Hard:
    // The enum value is the array index, so these three must stay in step with the rows.
    case NanduEnum::Superhard: return tuning.HasLineMoveBlock[static_cast<size_t>(nownandu)];
    default: return false;
  }
}

LookPairs LevelRules::GetBoomAndBlockStyle(std::string_view exLevel, const LevelTuning& tuning) {
  const auto& row = tuning.BlockStyles[levelRow(exLevel)];
  // A row holds both bomb looks first (0, 1), then both block looks (2, 3); each pair takes one of
  // each.
  return {{row[2], row[0]}, {row[3], row[1]}};
}

LevelSetup LevelRules::InitLevel(const SongRuleFacts& song, NanduEnum nownandu, const LevelTuning& tuning,
                                 RandomSource& random) {
  GameRule drawn = GetGameRule(song.songIndex, song.isNewPlayer, song.exLevel, nownandu, tuning);
  LevelSetup setup;
  setup.gameNandu = std::move(drawn.rule);
  setup.nownandu = drawn.nownandu;
  setup.hasLineMove = GetHasLineMove(setup.nownandu, tuning);
  setup.lrCount = GetMoveCount(setup.nownandu, tuning, random);
  const LookPairs looks = GetBoomAndBlockStyle(song.exLevel, tuning);
  setup.blockStyles1 = looks.blockStyles1;
  setup.blockStyles2 = looks.blockStyles2;
  setup.absLine = tuning.absLine;
  setup.isNewPlayer = song.isNewPlayer;
  return setup;
}
