#pragma once
// The counters of one run (score, hits, combo, stars, coins), the number of hits a level can
// give, and the best score of each song. Lives across scenes: the result scene reads the
// counters after the run.
#include "core/CallbackList.h"
#include "core/MonoSingleton.h"
#include "gameplay/ChartKeys.h"
#include "gameplay/Rhythm.h"

#include <cstddef>
#include <string_view>
#include <vector>

class ScoreManager : public MonoSingleton<ScoreManager> {
 public:
  // The chart keys the counting looks at (gameplay/ChartKeys.h).
  static constexpr std::string_view LIGHT = ChartKey::light;
  static constexpr std::string_view HEAVY = ChartKey::heavy;
  static constexpr std::string_view SL = ChartKey::startLong;
  static constexpr std::string_view SLL = ChartKey::startLightLong;
  static constexpr std::string_view EL = ChartKey::endLong;
  static constexpr std::string_view ELL = ChartKey::endLightLong;
  static constexpr std::string_view SH = ChartKey::startHigh;
  static constexpr std::string_view EH = ChartKey::endHigh;
  static constexpr std::string_view MOVE = ChartKey::lrmove;

  // Counters to 0, scoreBase 25, hitMax from the current song's laid-out notes.
  void InitData();
  // `num` more hits: the progress and the stars follow, then onHitChanged is told.
  void Hit(int num);
  // hit / hitMax within 0..1; 0 for a level with nothing to hit.
  [[nodiscard]] float Progress() const;
  // The stars a progress lights: the highest of 0.32, 0.65 and 0.96 it reaches (equality counts).
  [[nodiscard]] static int StarsAt(float progress);
  // The larger of `sco` and the song's stored best score, which is stored back.
  [[nodiscard]] int GetMyHighScore(std::string_view MusicId, int sco);

  // The hits the first `count` notes can give (count clamped to the list), with chains of one
  // block per `longLenCount` road units (gameplay/LongChain.h). Notes the spawner never places
  // (no road spot, or at or beyond zLast) give nothing, nor does a chain whose end lies before
  // its start.
  [[nodiscard]] static int HitMaxOf(const std::vector<Rhythm>& notes, std::size_t count, float zLast,
                                    int longLenCount);

  int scoreBase = 25;
  int score = 0;
  int hit = 0;
  int combo = 0;
  int comboMax = 0;
  int starNum = 0;
  int hitMax = 0;
  int getCoinNum = 0;
  int idx_forward = -1;
  int idx_forward_light_long = -1;
  // After every hit count change (the HUD's slider and star marks listen).
  CallbackList<> onHitChanged;

 protected:
  void onCreate() override;
};
