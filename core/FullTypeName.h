#pragma once
// A type's full name with its namespaces joined by "." ("Vantor.PanelManager"): the name of
// the object a singleton base makes for its type.
#include "engine/core/TypeName.h"

#include <string>

namespace core {

std::string dottedTypeName(std::string name);

template <class T>
std::string fullTypeName() {
  return dottedTypeName(engine::typeName<T>());
}

}  // namespace core
