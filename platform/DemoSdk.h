#pragma once
// The fallback channel, used when the build's channel has no working binding. Its own lines
// are tagged "[DEMO_SDK] "; it signs in at once with a fixed user and keeps every other default.
#include "platform/BaseSdk.h"

namespace Quenor {

class DemoSdk : public BaseSdk {
 public:
  static constexpr std::string_view kUserId = "12345353w4";
  static constexpr std::string_view kUserName = "sufjbsjf";

  void OnCreate() override {}
  void InitSdk(Action success, Action fail) override;
  void Login(Action success, Action fail) override;
  void LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail) override;

 private:
  static void Log(const std::string& text);
};

}  // namespace Quenor
