#pragma once
// One difficulty rule of the level generator: gap thresholds (seconds) for lane changes, the
// longest run in one lane, and the bomb chances and counts. A value type; ConfigCenter holds
// the presets and the generator picks one per level.
#include <string>
#include <utility>

struct BlockRule {
  std::string name;       // "superhard" widens lane changes on long gaps
  float small = 0;        // up to this gap a note keeps its lane; also the moving-block gap (x 1000 ms)
  float middle = 0;       // up to this gap a lane change is at most one lane
  float big = 0;          // up to this gap a lane change is up to three lanes
  float moreBig = 0;      // above this gap the lane is free
  int maxLine = 0;        // longest run of notes in one lane
  float boomP = 0;        // chance of bombs beside a heavy block
  float nearBoomP = 0;    // chance of the near bomb band
  float middleBoomP = 0;  // chance of the middle bomb band
  float farBoomP = 0;     // chance of the far bomb band
  float lr_boomP = 0;     // chance of the alternative two-bomb patterns
  int maxBoomNumLight = 0;  // most bombs beside a light block (carried, not used by the generator)
  int maxBoomNumHeavy = 0;  // most bombs beside a heavy block
  int boomCount = 0;        // bomb windows in the song

  BlockRule() = default;
  BlockRule(std::string name, float small, float middle, float big, float moreBig, int maxLine, float boomP,
            float nearBoomP, float middleBoomP, float farBoomP, float lr_boomP, int maxBoomNumLight,
            int maxBoomNumHeavy, int boomCount)
      : name(std::move(name)),
        small(small),
        middle(middle),
        big(big),
        moreBig(moreBig),
        maxLine(maxLine),
        boomP(boomP),
        nearBoomP(nearBoomP),
        middleBoomP(middleBoomP),
        farBoomP(farBoomP),
        lr_boomP(lr_boomP),
        maxBoomNumLight(maxBoomNumLight),
        maxBoomNumHeavy(maxBoomNumHeavy),
        boomCount(boomCount) {}

  friend bool operator==(const BlockRule&, const BlockRule&) = default;
};
