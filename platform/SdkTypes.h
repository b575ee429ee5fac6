#pragma once
// Classes the SDK facade can make by their full name ("Quenor.ZorGoogleSdk"). C++ has no
// lookup of classes by name, so this is a registry from full name to factory; the channel
// classes of this build register themselves (ZorGoogleSdk and DemoSdk), and tests may add
// their own for as long as a Registration lives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quenor {

class SdkObject;

struct SdkType {
  std::string fullName;
  std::function<std::unique_ptr<SdkObject>()> create;
};

class SdkTypes {
 public:
  SdkTypes() = delete;

  // The class of that full name, or nullptr. The pointer stays valid while the class is
  // registered.
  [[nodiscard]] static const SdkType* Find(std::string_view fullName);

  // Adds (or, for a name already there, replaces) a class until the Registration ends; the
  // earlier factory of that name then comes back.
  class Registration {
   public:
    Registration(std::string fullName, std::function<std::unique_ptr<SdkObject>()> create);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

   private:
    std::string fullName_;
    std::function<std::unique_ptr<SdkObject>()> previous_;
  };
};

}  // namespace Quenor
