/*
 * Copies the tuning out of ConfigCenter by value, so later config changes do not reach a
 * LevelTuning already made.
 */
#include "gameplay/LevelTuning.h"

#include "core/ConfigCenter.h"

LevelTuning LevelTuning::From(const ConfigCenter& config) {
  LevelTuning tuning{config.easyRule, config.hardRule, config.superHardRule, config.Rule0, config.Rule1,
                     config.Rule2,    config.Rule3,    config.Rule4};
  const auto absLine = config.AbsLine.find(NanduEnum::AbsLine);
  // Without an AbsLine entry the default of 0.1 s stays.
  if (absLine != config.AbsLine.end()) tuning.absLine = absLine->second;
  tuning.MoveBlockNumConfigs = config.MoveBlockNumConfigs;
  tuning.HasLineMoveBlock = config.HasLineMoveBlock;
  tuning.BlockStyles = config.BlockStyles;
  return tuning;
}
