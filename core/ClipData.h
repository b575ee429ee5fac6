#pragma once
// Audio clips from the built-in resources by path, for the song source's by-name operations.
#include "engine/audio/AudioClip.h"

#include <string_view>

class ClipData {
 public:
  // The clip at `name` ("Music/menu"), or nullptr (logged) when there is none or no World.
  [[nodiscard]] engine::AudioClipPtr audiodata(std::string_view name) const;
};
