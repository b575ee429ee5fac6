/*
 * Appends each listed song's id to its name, again on every call.
 */
#include "devtools/AppendSongIds.h"

#include "content/MusicCenter.h"

namespace devtools {

void AppendSongIds(MusicCenter& music) {
  for (const auto& [id, item] : music.itemList) item->musicName += item->musicId;
}

}  // namespace devtools
