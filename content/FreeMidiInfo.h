#pragma once
// The new-player copy of the starter song: the record a new player's first run plays (titled
// after the song with "(test)", free, normal difficulty). All fields are empty until an order
// with a new-player song has been applied. One record per World (the current one,
// core/GameContext.h), so every test starts from an empty copy. Main thread only.
#include "content/MusicItem.h"

class FreeMidiInfo {
 public:
  FreeMidiInfo() = delete;

  // The copy; never null. Without a current World, a fresh empty record (logged).
  [[nodiscard]] static MusicItemPtr tuijInfo();

  // Copies id, cover, audio, chart, singer and preview start from `item`; the title becomes
  // item's title + "(test)", unlockType "Free", ex_level "". Other fields keep what they held;
  // `item` is not changed.
  static void InitInfo(const MusicItem& item);
};
