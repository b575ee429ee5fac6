#pragma once
// The outcome of a song-audio preload.
enum class ResultState {
  None = 0,
  Success = 1,
  Fail = 2,
};
