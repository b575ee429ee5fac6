#pragma once
// The overlay's append-id action: every catalogue song's name gets its id on the end
// ("Song" with id 10001 becomes "Song10001"), in memory only.
class MusicCenter;

namespace devtools {

void AppendSongIds(MusicCenter& music);

}  // namespace devtools
