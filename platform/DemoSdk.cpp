/*
 * Each sign-in step writes one log line and calls its success callback, when there is one, before
 * returning; the failure callback is accepted but never used.
 */
#include "platform/DemoSdk.h"

#include "platform/QuenorSdk.h"

namespace Quenor {

void DemoSdk::Log(const std::string& text) { QuenorSdk::Log("[DEMO_SDK] " + text); }

void DemoSdk::InitSdk(Action success, Action /*fail*/) {
  Log("InitSdk 直接成功");
  if (success) success();
}

void DemoSdk::Login(Action success, Action /*fail*/) {
  Log("Login 直接成功");
  if (success) success();
}

void DemoSdk::LoginGoogle(Callback<const std::string&, const std::string&> success, Action /*fail*/) {
  Log("Login 直接成功");
  if (success) success(std::string(kUserId), std::string(kUserName));
}

}  // namespace Quenor
