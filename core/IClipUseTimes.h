#pragma once
// Where SoundManager writes when each song clip was last in use: the song catalogue's clip-use
// map, which the catalogue reads to release song audio that has been idle too long.
//
// The catalogue's manager implements this on its component; SoundManager finds the first live
// component that does in the open scenes (the kept scene included) and writes there. Without
// one, a stamp is dropped with a debug line.
#include <string_view>

namespace core {

class IClipUseTimes {
 public:
  virtual ~IClipUseTimes() = default;
  // `musicId` was last in use at `realTime` seconds since start-up (real time, unscaled).
  virtual void SetClipUseTime(std::string_view musicId, float realTime) = 0;

 protected:
  IClipUseTimes() = default;
  IClipUseTimes(const IClipUseTimes&) = default;
  IClipUseTimes& operator=(const IClipUseTimes&) = default;
};

}  // namespace core
