#pragma once
// Reporters of ad events by kind. A channel reports each ad's show, failure, click and close to
// the handler of its kind in QuenorADListener; game code may subscribe there to hear about every
// ad of that kind (nothing in the game does).
#include "platform/SdkEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace Quenor {

class IADResultHandler {
 public:
  using Id = SdkEvent<>::Id;
  virtual ~IADResultHandler() = default;
  virtual Id AddOnShowSuccess(std::function<void()> handler) = 0;
  virtual void RemoveOnShowSuccess(Id id) = 0;
  virtual Id AddOnShowFail(std::function<void()> handler) = 0;
  virtual void RemoveOnShowFail(Id id) = 0;
  virtual Id AddOnAdClicked(std::function<void()> handler) = 0;
  virtual void RemoveOnAdClicked(Id id) = 0;
  virtual Id AddOnAdClosed(std::function<void()> handler) = 0;
  virtual void RemoveOnAdClosed(Id id) = 0;
};

class IADResultHandlerInvoker {
 public:
  virtual ~IADResultHandlerInvoker() = default;
  virtual void InvokeOnShowSuccess() = 0;
  virtual void InvokeOnShowFail() = 0;
  virtual void InvokeOnAdClicked() = 0;
  virtual void InvokeOnAdClosed() = 0;
};

class ADResultHandler : public IADResultHandler, public IADResultHandlerInvoker {
 public:
  explicit ADResultHandler(std::string handlerName) : _handlerName(std::move(handlerName)) {}

  Id AddOnShowSuccess(std::function<void()> handler) override { return OnShowSuccess.Add(std::move(handler)); }
  void RemoveOnShowSuccess(Id id) override { OnShowSuccess.Remove(id); }
  Id AddOnShowFail(std::function<void()> handler) override { return OnShowFail.Add(std::move(handler)); }
  void RemoveOnShowFail(Id id) override { OnShowFail.Remove(id); }
  Id AddOnAdClicked(std::function<void()> handler) override { return OnAdClicked.Add(std::move(handler)); }
  void RemoveOnAdClicked(Id id) override { OnAdClicked.Remove(id); }
  Id AddOnAdClosed(std::function<void()> handler) override { return OnAdClosed.Add(std::move(handler)); }
  void RemoveOnAdClosed(Id id) override { OnAdClosed.Remove(id); }

  // Each logs "<name> OnShowSuccess" (and so on) through the SDK log, then raises its event.
  void InvokeOnShowSuccess() override;
  void InvokeOnShowFail() override;
  void InvokeOnAdClicked() override;
  void InvokeOnAdClosed() override;

  [[nodiscard]] const std::string& HandlerName() const { return _handlerName; }

 private:
  SdkEvent<> OnShowSuccess, OnShowFail, OnAdClicked, OnAdClosed;
  std::string _handlerName = "unknown";
};

// The ad reporters, one per kind, made on first use and kept for the process.
class QuenorADListener {
 public:
  QuenorADListener() = delete;
  [[nodiscard]] static IADResultHandler& BannerHandler();
  [[nodiscard]] static IADResultHandler& VideoHandler();
  [[nodiscard]] static IADResultHandler& InterHandler();
  [[nodiscard]] static IADResultHandler& BigNativeHandler();
  [[nodiscard]] static IADResultHandler& FloatIconHandler();
};

}  // namespace Quenor
