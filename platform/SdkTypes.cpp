/*
 * Keeps one process-wide list of class names and factories behind a mutex. Find looks a name up,
 * and a Registration swaps a factory in and puts the former one back when it ends. Registrations
 * of the same name must end in reverse order of their start, or an ended one's factory would be
 * restored.
 */
#include "platform/SdkTypes.h"

#include "platform/DemoSdk.h"
#include "platform/ZorGoogleSdk.h"

#include <list>
#include <mutex>

namespace Quenor {
namespace {

struct Registry {
  std::mutex mutex;
  std::list<SdkType> types;  // a list: pointers handed out stay valid as others come and go
};

Registry& registry() {
  // Built on first use, so a Registration made during static initialisation already finds the two
  // channel classes here, and the list outlives a static Registration.
  static Registry state{{}, {
                                {"Quenor.ZorGoogleSdk", [] { return std::unique_ptr<SdkObject>(std::make_unique<ZorGoogleSdk>()); }},
                                {"Quenor.DemoSdk", [] { return std::unique_ptr<SdkObject>(std::make_unique<DemoSdk>()); }},
                            }};
  return state;
}

}  // namespace

const SdkType* SdkTypes::Find(std::string_view fullName) {
  Registry& r = registry();
  std::scoped_lock lock(r.mutex);
  for (const SdkType& type : r.types) {
    // An entry with an empty factory counts as absent, so registering one hides the class.
    if (type.fullName == fullName && type.create) return &type;
  }
  return nullptr;
}

SdkTypes::Registration::Registration(std::string fullName, std::function<std::unique_ptr<SdkObject>()> create)
    : fullName_(std::move(fullName)) {
  Registry& r = registry();
  std::scoped_lock lock(r.mutex);
  for (SdkType& type : r.types) {
    if (type.fullName == fullName_) {
      // The entry is changed in place, so a pointer from Find stays valid and now leads to the new
      // factory.
      previous_ = std::exchange(type.create, std::move(create));
      return;
    }
  }
  r.types.push_back(SdkType{fullName_, std::move(create)});
}

SdkTypes::Registration::~Registration() {
  Registry& r = registry();
  std::scoped_lock lock(r.mutex);
  for (auto it = r.types.begin(); it != r.types.end(); ++it) {
    if (it->fullName != fullName_) continue;
    // No earlier factory means the name was new, so the whole entry goes.
    if (previous_) {
      it->create = std::move(previous_);
    } else {
      r.types.erase(it);
    }
    return;
  }
}

}  // namespace Quenor
