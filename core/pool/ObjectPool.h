#pragma once
// The shared pool of inactive scene objects, keyed by object name: a copy of a template is
// named "<template>(Clone)", and that text is its key ("light(Clone)", "bang(Clone)"). Users
// instantiate the template themselves when the pool answers nullptr.
//
// The pool holds weak references: an object destroyed while pooled (its scene was left without
// ClearPool) is dropped when it comes up. An object is in the pool at most once (its
// ObjPoolCheck says so). Each operation is a map lookup and a push at the back or a pop at the
// front. Main thread only.
#include "core/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace Vantor {

class ObjectPool : public MonoSingleton<ObjectPool> {
 public:
  // Deactivates the object and keeps it under its name, unless it is pooled already.
  void PutInPool(engine::SceneObject& obj);
  // The oldest pooled object of that name, still inactive and no longer marked; nullptr when
  // there is none, or when the oldest one's mark was cleared elsewhere (it is dropped).
  [[nodiscard]] engine::SceneObject* GetInPool(std::string_view key);
  // Forgets every pooled object; none is destroyed, and those still alive lose their mark.
  void ClearPool();

  // Objects held under `key`, destroyed ones included until they come up.
  [[nodiscard]] size_t CountInPool(std::string_view key) const;

 private:
  std::map<std::string, std::deque<engine::Ref<engine::SceneObject>>, std::less<>> pool;
};

}  // namespace Vantor
