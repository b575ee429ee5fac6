#pragma once
// The developer country picker of the boot scene. In test mode the boot leaves "LoadHall" to it.
#include "engine/scene/Behaviour.h"

class TzInGameNationalitySelect : public engine::Behaviour {
 public:
  bool isTestMode = false;
};
