#pragma once
// A loaded scene: a name and its root objects. The World keeps the active scene and one
// persistent scene that holds the objects kept across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  bool isPersistent() const { return persistent_; }
  size_t rootCount() const { return roots_.size(); }
  SceneObject* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

 private:
  friend class World;
  friend class SceneObject;
  friend class TreeRanks;
  SceneObject& adopt(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> release(SceneObject& root);

  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
