#pragma once
// The skill trigger at the start of the finish stretch: marks the run as fully progressed,
// and for the car pauses the song and starts the shield skill.
#include "engine/scene/Behaviour.h"

class WinSkillUse : public engine::Behaviour {
 protected:
  void onTriggerEnter(const engine::Contact& other) override;
};
