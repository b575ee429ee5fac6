#pragma once
// The more-games button: it hides itself on its first frame where the channel has no more-games
// page; elsewhere a tap opens it.
#include "engine/scene/Behaviour.h"

namespace Vantor {

class MoreGameShow : public engine::Behaviour {
 protected:
  void onStart() override;
};

}  // namespace Vantor
