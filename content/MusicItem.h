#pragma once
// One song of the catalogue, read from the built-in catalogue document (an array of objects
// whose keys are the field names below, each with a text value; a missing key leaves the field
// empty). Records are shared: the catalogue, the ordered id list's lookups, the song of the
// coming run, the next song and the previous song all point at the same record, so a change made
// by the ordering or by the result screen is seen everywhere.
#include <memory>
#include <string>

// A song's progress record; nothing in the game makes one, so `musicData` stays empty.
struct MusicData;

class MusicItem {
 public:
  std::string musicId;  // 5 characters, the first two are the region code
  std::string orderNumber;
  std::string musicName;
  std::string singerName;
  std::string coverFile;  // path or URL; its last "/" segment is the cover's file name
  std::string style;
  std::string musicFile;   // path or URL of the MP3
  std::string unlockType;  // "Free" or a comma-separated list of kinds
  std::string unlockCost;
  std::string ex_show;    // blank: listed; anything else: dropped from the catalogue
  std::string ex_listen;  // preview start in milliseconds, decimal text
  std::string ex_level;   // "", "hard" or "superhard"
  std::string ex_tag1_genre;
  std::string ex_tag2_speed;
  std::string ex_tag3_scene;
  std::string ex_tag4_mood;
  std::string ex_tag5_language;
  std::string ex_ItemId;
  std::string ex_copyright;
  std::string json_qvtr;  // path or URL of the rhythm chart
  std::string ex_newjson;
  std::shared_ptr<MusicData> musicData;
};

using MusicItemPtr = std::shared_ptr<MusicItem>;
