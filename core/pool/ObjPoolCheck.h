#pragma once
// The mark ObjectPool puts on every object it has held: whether the object is in the pool now.
#include "engine/scene/Component.h"

namespace Vantor {

class ObjPoolCheck : public engine::Component {
 public:
  [[nodiscard]] bool IsPut() const { return isPut; }
  void IsPut(bool put) { isPut = put; }

 private:
  bool isPut = false;
};

}  // namespace Vantor
