#pragma once
// Gives the button on its object a click sound: at creation it adds a listener to the button's
// click that plays the sound. Without a button it does nothing.
#include "core/SoundClickTool.h"

class SoundButtonTool : public SoundClickTool {
 protected:
  void onCreate() override;
};
