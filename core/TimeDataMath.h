#pragma once
// Days since the last hall visit. SubDays() answers the whole days (24-hour periods, as an
// absolute value) between the moment saved under the DateTime key "login_old" (the earliest
// date when none is saved, so a first visit counts very many) and now, then saves now there.
// The static fields keep the last computation. Main thread only.
#include "core/DateText.h"

namespace core {
class SavedPrefs;
}

class TimeDataMath {
 public:
  static constexpr const char* kLoginKey = "login_old";

  TimeDataMath() = delete;

  // On the current World's store and clock; 0 (logged) without a current World.
  static int SubDays();
  static int SubDays(core::SavedPrefs& prefs, core::DateTime now);

  static inline core::DateTime pauseT{};   // the saved moment
  static inline core::DateTime resumeT{};  // now
  static inline core::DateTicks ts1{};     // pauseT since the earliest date
  static inline core::DateTicks ts2{};     // resumeT since the earliest date
  static inline core::DateTicks tsSub{};   // |ts1 - ts2|
};
