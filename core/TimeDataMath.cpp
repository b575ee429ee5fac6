/*
 * Measures the time between the saved moment and now, leaving each step in the static fields. Each
 * call also moves the saved moment to now, so calling again at once gives 0.
 */
#include "core/TimeDataMath.h"

#include "core/GameContext.h"
#include "core/SavedPrefs.h"
#include "core/WallClock.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <chrono>

int TimeDataMath::SubDays() {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error("config", "TimeDataMath: no current World");
    return 0;
  }
  return SubDays(core::SavedPrefs::of(*world), core::WallClock::now(*world));
}

int TimeDataMath::SubDays(core::SavedPrefs& prefs, core::DateTime now) {
  pauseT = prefs.getDate(kLoginKey, core::earliestDate());
  resumeT = now;
  ts1 = pauseT - core::earliestDate();
  ts2 = resumeT - core::earliestDate();
  // Subtracting the smaller from the larger keeps the result positive when the clock was set back.
  tsSub = ts1 > ts2 ? ts1 - ts2 : ts2 - ts1;
  prefs.setDate(kLoginKey, now);
  // The cast drops the part day: 47 hours counts as 1.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(tsSub).count());
}
