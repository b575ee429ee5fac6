#pragma once
// Readable C++ type names ("Vantor::PanelManager") for logs and for objects named after a type.
#include <string>
#include <typeinfo>

namespace engine {

std::string demangle(const char* mangled);

template <class T>
std::string typeName() {
  return demangle(typeid(T).name());
}

inline std::string typeNameOf(const auto& value) { return demangle(typeid(value).name()); }

}  // namespace engine
