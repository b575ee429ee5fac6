#include "gameplay/ScoreManager.h"

#include "content/MusicCenter.h"
#include "core/SavedPrefs.h"
#include "gameplay/LongChain.h"

#include <algorithm>

namespace {

// The spawner never places a note without a road spot or at or beyond the last note's z.
bool spawnable(const Rhythm& note, float zLast) { return note.pos && note.pos->position.z < zLast; }


}  // namespace

void ScoreManager::onCreate() {
  MonoSingleton<ScoreManager>::onCreate();
  InitData();
}

int ScoreManager::HitMaxOf(const std::vector<Rhythm>& notes, std::size_t count, float zLast, int longLenCount) {
  count = std::min(count, notes.size());
  int total = 0;
  int startIdx = -1;
  int lightStartIdx = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const Rhythm& note = notes[i];
    const std::string_view key = note.pressKey;
    if (key == SL) {
      startIdx = spawnable(note, zLast) ? static_cast<int>(i) : -1;
    } else if (key == SLL) {
      lightStartIdx = spawnable(note, zLast) ? static_cast<int>(i) : -1;
    } else if (key == EL) {
      if (startIdx >= 0) total += 2 * LongChain::Blocks(note.len - notes[startIdx].len, longLenCount);
      startIdx = -1;
    } else if (key == ELL) {
      if (lightStartIdx >= 0) total += LongChain::Blocks(note.len - notes[lightStartIdx].len, longLenCount);
      lightStartIdx = -1;
    } else if (!spawnable(note, zLast)) {
      continue;
    } else if (key == LIGHT || key == MOVE) {
      total += 1;
    } else if (key == HEAVY) {
      total += 2;
    }
  }
  return total;
}

void ScoreManager::InitData() {
  score = hit = combo = comboMax = starNum = hitMax = getCoinNum = 0;
  scoreBase = 25;
  idx_forward = idx_forward_light_long = -1;
  const MusicCenter* music = MusicCenter::Instance();
  if (!music || !music->RhythmList()) return;
  const std::vector<Rhythm>& notes = *music->RhythmList();
  // Every note the spawner can place counts, also for a new player's early-ending run: its
  // unplaced notes after the song's end count nothing, while cutting the list at the stop
  // note's chart index would drop real notes behind the bombs laid in before it.
  const std::size_t count = notes.size();
  hitMax = HitMaxOf(notes, count, music->Zlast, LongChain::LenCount());
}

void ScoreManager::Hit(int num) {
  hit += num;
  // A star once lit stays lit.
  starNum = std::max(starNum, StarsAt(Progress()));
  onHitChanged.invoke();
}

float ScoreManager::Progress() const {
  if (hitMax <= 0) return 0;  // a level with nothing to hit never divides
  return std::clamp(static_cast<float>(hit) / static_cast<float>(hitMax), 0.0f, 1.0f);
}

int ScoreManager::StarsAt(float progress) {
  constexpr float kStarAt[] = {0.32f, 0.65f, 0.96f};
  int stars = 0;
  for (const float at : kStarAt) {
    if (progress >= at) ++stars;
  }
  return stars;
}

int ScoreManager::GetMyHighScore(std::string_view MusicId, int sco) {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const int best = std::max(sco, prefs.getEncInt(MusicId, 0));
  prefs.setEncInt(MusicId, best);
  return best;
}
