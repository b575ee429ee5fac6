#pragma once
// A panel resource as a plain record: its name is the part of the path after the last "/".
#include <string>

namespace Vantor {

struct UIType {
  std::string name;
  std::string path;
  bool init = false;

  explicit UIType(std::string resourcePath)
      : name(resourcePath.substr(resourcePath.find_last_of('/') + 1)), path(std::move(resourcePath)) {}

  [[nodiscard]] std::string ToString() const { return "name : " + name + " , path : " + path; }
};

}  // namespace Vantor
