#pragma once
// Gives the toggle on its object a click sound: at creation it adds a listener to the toggle's
// value change that plays the sound when the toggle turns on. Turning it off plays nothing;
// without a toggle it does nothing.
#include "core/SoundClickTool.h"

class SoundToggleTool : public SoundClickTool {
 protected:
  void onCreate() override;
};
