/*
 * Logs each ad event under its handler's name and then raises it for subscribers. Each ad kind has
 * one handler, shared by all callers.
 */
#include "platform/ADResultHandler.h"

#include "platform/QuenorSdk.h"

namespace Quenor {

void ADResultHandler::InvokeOnShowSuccess() {
  // Logging comes first, so the line is written whatever a subscriber does.
  QuenorSdk::Log(_handlerName + " OnShowSuccess");
  OnShowSuccess.Invoke();
}
void ADResultHandler::InvokeOnShowFail() {
  QuenorSdk::Log(_handlerName + " OnShowFail");
  OnShowFail.Invoke();
}
void ADResultHandler::InvokeOnAdClicked() {
  QuenorSdk::Log(_handlerName + " OnAdClicked");
  OnAdClicked.Invoke();
}
void ADResultHandler::InvokeOnAdClosed() {
  QuenorSdk::Log(_handlerName + " OnAdClosed");
  OnAdClosed.Invoke();
}

// The local static is built once, on the first call. Callers get the subscribing interface;
// raising events needs IADResultHandlerInvoker, which the same object also implements.
IADResultHandler& QuenorADListener::BannerHandler() {
  static ADResultHandler handler("BannerHandler");
  return handler;
}
IADResultHandler& QuenorADListener::VideoHandler() {
  static ADResultHandler handler("VideoHandler");
  return handler;
}
IADResultHandler& QuenorADListener::InterHandler() {
  static ADResultHandler handler("InterHandler");
  return handler;
}
IADResultHandler& QuenorADListener::BigNativeHandler() {
  static ADResultHandler handler("BigNativeHandler");
  return handler;
}
IADResultHandler& QuenorADListener::FloatIconHandler() {
  static ADResultHandler handler("FloatIconHandler");
  return handler;
}

}  // namespace Quenor
