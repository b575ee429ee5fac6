/*
 * Converts song times into road distances by the car's speed, adding 1.2 s of travel ahead of the
 * song: at speed 10 a 30 s cut gives Zlast = 10 * (0.2 + 1 + 30) + 20 = 332.
 */
#include "gameplay/LevelEnd.h"

#include "engine/core/Log.h"

AudioEnd LevelEnd::OnAudio(bool isNewPlayer, float newMusicLen, float clipSeconds, float speed) {
  // Without a starter song (no cut length) a new player hears the whole clip.
  if (isNewPlayer && newMusicLen > 0) return {newMusicLen, speed * (advanceTime + 1 + newMusicLen / SToMs) + 20};
  return {clipSeconds * SToMs, speed * (advanceTime + clipSeconds + 1) + 20};
}

float LevelEnd::LevelEndLen(bool isNewPlayer, float Zlast, float speed, float lastNoteTime,
                            const engine::Spline& road) {
  // At speed 10 a last note at 60000 ms gives 10 * 61200 / 1000 = 612, so the finish lies at 732.
  const float last = isNewPlayer ? Zlast : speed * (SToMs * advanceTime + delayTime + lastNoteTime) / SToMs;
  const float end = last + kFinishRunUp;
  if (static_cast<double>(end) > road.length()) {
    engine::log::error("level", "the level ends at {:.1f}, beyond its road ({:.1f})", end, road.length());
  }
  return end;
}
