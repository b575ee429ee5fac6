#pragma once
// Something the event system asks which objects lie under a pointer. Every active and
// enabled Raycaster component in the world takes part; the event system sorts all hits
// by sorting order, then depth (greater first), then distance.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine::ui {

class Raycaster : public Component {
 public:
  virtual void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
};

}  // namespace engine::ui
