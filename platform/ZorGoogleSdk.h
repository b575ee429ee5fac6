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
// Game services, push, cross promotion, device queries, settings pages and asset delivery
// (ZorGoogleSdkServices.cpp) go to the activity as well. A failing host call never reaches the
// caller: it is logged and answered as the operation's default or failure callback. Each
// game-service callback is taken out when its answer arrives, so it runs once; an answer
// nobody waits for is logged and dropped. The asset-delivery callback hears every status of
// its request and is taken out at the "delivered" status (code "4"): that one first copies
// the pack into DATA_DIR/pad_assets on the file-task thread (PadAssetCopy), and the callback
// runs on the main thread once the copy is done.
//
// Operations not overridden here keep the BaseSdk defaults.
#include "platform/ADResultHandler.h"
#include "platform/AndroidTamrelPlayerInstance.h"
#include "platform/BaseSdk.h"
#include "platform/ZorAdBridge.h"
#include "platform/ZorGoogleCallback.h"

#include "engine/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

  // Game services, push, cross promotion, new version, privacy, settings, device, packs.
  void ShowPrivacy() override;
  bool IsEURegion() override;
  bool IsSupportPrivacyBtn() override;
  void OpenWifiSettings() override;
  void OpenPhoneSettings() override;
  void PhoneVibrate(const std::string& type) override;
  void RequestAssetDelivery(const std::string& packName, Callback<const std::string&, const std::string&> action) override;
  std::string GetAssetPath(const std::string& packName) override;
  void RemovePack(const std::string& packName) override;
  void CancelPack(const std::string& packName) override;
  std::optional<DeviceInfo> GetDeviceInfo() override;
  void LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback) override;
  void LoadSnapshot(Callback<const LoadSnapshotResult&> callback) override;
  void SaveSnapshot(const std::string& data, Callback<const SaveSnapshotResult&> callback) override;
  void SubmitScore(const std::string& leaderboardId, std::int64_t score) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;
  void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                         LeaderboardCollection leaderboardCollection,
                                         Callback<const CurrentPlayerLeaderboardScoreLoadResult&> callback) override;
  void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span, LeaderboardCollection leaderboardCollection,
                     int maxResults, bool forceReload, Callback<const TopScoresLoadResult&> callback) override;
  void ShowAchievements() override;
  void UnlockAchievement(const std::string& achievementId) override;
  void IncrementAchievement(const std::string& achievementId, int incrementValue) override;
  bool IsRequirePushPermission() override;
  void OpenPush() override;
  std::string GetPushRewardMessage(const std::string& key) override;
  std::vector<CrossInfo> GetCrossList(const std::string& type, int count) override;
  void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) override;
  std::string GetCrossRewardMessage(const std::string& key) override;
  bool IsAvailableNewVersion() override;
  void StartUpdateNewVersion() override;

  // The ad bridge, made on first use.
  ZorAdBridge& GetZorAdBridge();
  // The answer object made by OnCreate (nullptr before, or once it is destroyed).
  [[nodiscard]] ZorGoogleCallback* CallbackObject() const { return _callback.get(); }

  // The host's answers, as the answer object hands them on.
  void OnLoginResult(const std::optional<ZorLoginResult>& record);
  void OnAdResult(const ZorAdResult& record);
  void OnRemoteConfigResult(const std::string& config);
  void OnInOutResult(const std::string& text);
  void OnSnapshotResult(const ZorSnapshotResult& record);
  void OnFetchPadResult(const std::optional<std::string>& code, const std::optional<std::string>& data);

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
  // The host's pack name: "" for an empty name; else spaces removed, lower-cased, every
  // leading "pad_" stripped and one "pad_" put back (" Pad_Pad_Music " -> "pad_music").
  [[nodiscard]] static std::string ChangePackName(const std::string& packName);
  // The pack named by a delivery status text such as "{packName=pad_music, status=4}".
  [[nodiscard]] static std::optional<std::string> PackNameOf(const std::string& data);
  // The "getCrossList" answer read all or nothing: an empty list unless it is a JSON array of
  // objects that each carry the seven "game_*" keys.
  [[nodiscard]] static std::vector<CrossInfo> CrossListOf(const std::string& answer);

 private:
  static void Log(const std::string& text);
  // Flags in log lines: "True" / "False".
  static const char* BoolText(bool value);
  // Copies the delivered pack on the file-task thread, then runs `done` on the main thread.
  void CopyPack(const std::string& from, Action done);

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
  Callback<const std::string&, const std::string&> _requestAssetDeliveryResult;
  Callback<const LoginGooglePlayGameResult&> _loginGooglePlayGameCallback;
  Callback<const LoadSnapshotResult&> _loadSnapshotCallback;
  Callback<const SaveSnapshotResult&> _saveSnapshotCallback;
  Callback<const CurrentPlayerLeaderboardScoreLoadResult&> _currentPlayerLeaderboardScoreLoadCallback;
  Callback<const TopScoresLoadResult&> _topScoresLoadCallback;
  Callback<const std::string&> _inOutCallback;

  // Handlers given to the answer object check this, since that object may outlive the channel.
  std::shared_ptr<ZorGoogleSdk*> self_;
};

}  // namespace Quenor
