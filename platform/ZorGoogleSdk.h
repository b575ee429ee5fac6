#pragma once
// The Google Play channel: SDK operations become calls on the Android host, the activity's
// methods through AndroidTamrelPlayerInstance and the ad bridge's through ZorAdBridge. The host
// answers later with messages to "(ondsdk_callback)" (ZorGoogleCallback), which settle the
// pending callbacks here.
//
// Ads settle once per show: a rewarded video calls success at its first reward event or fail
// at its close when it has not paid out, never both and never twice; a reward interstitial is
// settled by its own "rewardInters" events the same way; an interstitial's and a native ad's
// close callbacks run at the first close event after their show. "onAdFailed" settles
// nothing: callers ask the ready flag before showing. Callbacks are taken out of their field
// before they run, so one that shows the next ad from inside keeps that ad's callbacks.
//
// Operations not overridden here (game services, cross promotion, device queries, asset
// delivery and the rest) keep the BaseSdk defaults.
#include "platform/ADResultHandler.h"
#include "platform/AndroidTamrelPlayerInstance.h"
#include "platform/BaseSdk.h"
#include "platform/ZorAdBridge.h"
#include "platform/ZorGoogleCallback.h"

#include "engine/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace Quenor {

class ZorGoogleSdk : public BaseSdk {
 public:
  ZorGoogleSdk();
  ~ZorGoogleSdk() override;

  void OnCreate() override;
  void InitSdk(Action success, Action fail) override;
  void LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail) override;
  void Login(Action success, Action fail) override;

  void ShowVideo(const std::string& sceneName, Action success, Action fail) override;
  bool HasVideo() override;
  bool HasInters() override;
  void ShowInters(const std::string& sceneName, Action onClose) override;
  void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) override;
  void ShowBanner(BannerType bannerType) override;
  void HideBanner() override;
  bool HasBigNative() override;
  void HideBigNative() override;
  void ShowBigNative(const std::string& scene) override;
  bool HasNative() override;
  void ShowNativeAd(const std::string& scene) override;
  void ShowNativeAd(const std::string& scene, Action onClose) override;
  void HideNative() override;
  bool GetTemplateAdFlag() override;
  void ShowTemplateAd(const std::string& scene) override;
  void HideTemplateAd() override;
  bool GetPatchAdFlag() override;
  void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize, float widthNormalize,
                   float heightNormalize) override;
  void HidePatchAd() override;
  void OpenReview() override;
  void OpenNativeReview() override;
  void OpenStore(const std::string& pkm) override;
  NetworkType GetNetworkType() override;
  std::optional<std::string> GetSDKUserID() override;
  std::optional<std::string> GetSdkUID() override;
  std::optional<std::string> GetSDKUserPicUrl() override;
  void TrackUserProperty(const KVItems& items) override;
  void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
  void RequestRemoteConfig(Callback<const std::string&> complete) override;
  void ShowRewardInters(const std::string& sceneName, Action success, Action fail) override;
  bool HasRewardInters() override;
  void SetInOutCallback(Callback<const std::string&> callback) override;

  // The ad bridge, made on first use.
  ZorAdBridge& GetZorAdBridge();
  // The answer object made by OnCreate (nullptr before, or once it is destroyed).
  [[nodiscard]] ZorGoogleCallback* CallbackObject() const { return _callback.get(); }

  // The host's answers, as the answer object hands them on.
  void OnLoginResult(const std::optional<ZorLoginResult>& record);
  void OnAdResult(const ZorAdResult& record);
  void OnRemoteConfigResult(const std::string& config);
  void OnInOutResult(const std::string& text);

  // What the host receives for a patch ad: the top-left corner and size as fractions of the
  // screen (origin top left) become the bottom-left corner and size in percent from the bottom
  // left, as compact JSON {"sceneId","type","width","height","posx","posy"}.
  [[nodiscard]] static std::string PatchAdPayload(const std::string& scene, PatchAdType type, float xNormalize,
                                                  float yNormalize, float widthNormalize, float heightNormalize);
  // The "track" argument: {"eventName":..,"data":{..},"level":<number>}; the data keeps the
  // items' order, an absent value becomes 1, numbers stay numbers, the rest becomes text.
  [[nodiscard]] static std::string TrackPayload(const std::string& eventName, const KVItems& items, EventLevel level);
  // The items as the back end takes them (the same value rules as TrackPayload's data).
  [[nodiscard]] static KVItems BackendItems(const KVItems& items);
  [[nodiscard]] static NetworkType NetworkTypeOf(const std::string& answer);

 private:
  static void Log(const std::string& text);
  void OnSnapshotResult(const std::string& text);
  void OnFetchPadResult(const std::string& text);

  std::optional<AndroidTamrelPlayerInstance> TamrelPlayerJava;
  engine::Ref<ZorGoogleCallback> _callback;
  bool _isCallGoogleLogin = false;
  Callback<const std::string&, const std::string&> _loginGoogleSuccess;
  Action _loginGoogleFail;
  bool _isCallLogin = false;
  Action _loginSuccess, _loginFail;
  Callback<bool> _onVideoDelegate;
  Callback<bool> _onRewardIntersDelegate;
  std::optional<ZorAdBridge> _zorAdBridge;
  Callback<const std::string&> _remoteConfigResult;
  IADResultHandlerInvoker* _bannerInvoker = nullptr;
  IADResultHandlerInvoker* _intersInvoker = nullptr;
  IADResultHandlerInvoker* _videoInvoker = nullptr;
  IADResultHandlerInvoker* _bigNativeInvoker = nullptr;
  bool _videoRewardFag = false;
  bool _intersRewardFag = false;
  Action _intersShowDelegate;
  std::optional<std::string> _userId, _userPicUrl;
  Action _intersCloseDelegate;
  Action _nativeCloseDelegate;
  Callback<const std::string&> _inOutCallback;

  // Handlers given to the answer object check this, since that object may outlive the channel.
  std::shared_ptr<ZorGoogleSdk*> self_;
};

}  // namespace Quenor
