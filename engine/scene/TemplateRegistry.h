#pragma once
// Templates by resource path ("UIPanel/LoadHallPanel", "Prefabs/musicItem"). A template is a
// function that builds an object's components and children; the World instantiates it under a
// root named "<template>(Clone)". The scenes layer registers every template in C++.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

using TemplateBuilder = std::function<void(SceneObject& root)>;

class TemplateRegistry {
 public:
  // Replaces an earlier template of the same path.
  void add(std::string path, TemplateBuilder builder);
  bool has(std::string_view path) const;
  const TemplateBuilder* find(std::string_view path) const;
  // Every template directly inside `folder` ("UIPanel" holds "UIPanel/NetErrPanel"), by path.
  std::vector<std::string> inFolder(std::string_view folder) const;

  // "UIPanel/LoadHallPanel" -> "LoadHallPanel".
  static std::string_view nameOf(std::string_view path);

 private:
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
};

}  // namespace engine
