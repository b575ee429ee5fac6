#pragma once
// Where a song's level ends on the road, from the song's audio and chart:
//   Zlast        road distance where the audio ends (the run stops spawning there);
//   posEndTime   the last chart time (ms) that is laid out;
//   level_end_len  road distance of the finish.
// A new player's starter run is cut to newMusicLen (30 s): the audio end and the finish follow
// that cut, and notes after it are not placed.
#include "engine/spline/Spline.h"

struct AudioEnd {
  float posEndTime = 0;  // ms
  float Zlast = 0;
};

class LevelEnd {
 public:
  static constexpr float SToMs = 1000;
  static constexpr float delayTime = 1000;  // ms between the car's start and the song
  static constexpr float advanceTime = 0.2f;  // s
  static constexpr float kFinishRunUp = 100 + 20;

  // At the audio's arrival. new player: Zlast = speed * (0.2 + 1 + newMusicLen / 1000) + 20,
  // posEndTime = newMusicLen; else Zlast = speed * (0.2 + clip s + 1) + 20, posEndTime = clip ms.
  // A new player without a cut length (newMusicLen 0: the order named no starter song) gets
  // the whole clip.
  [[nodiscard]] static AudioEnd OnAudio(bool isNewPlayer, float newMusicLen, float clipSeconds, float speed);

  // At the level's entry: Zlast + 120 for a new player, else
  // speed * (1000 * 0.2 + 1000 + last note ms) / 1000 + 120. A finish beyond the road's end is
  // logged as an error (the finish would sit at the end of the road).
  [[nodiscard]] static float LevelEndLen(bool isNewPlayer, float Zlast, float speed, float lastNoteTime,
                                         const engine::Spline& road);
};
