#pragma once
// The SDK facade: the game reaches ads, analytics, remote configuration, the review prompt and
// the SDK's services through these static operations, each forwarded to the channel object
// (a BaseSdk) chosen for the build.
//
// Start-up (the boot calls it second, right after the frame-rate tool):
//   Quenor::QuenorSdk::Instance();             // makes "QuenorSdk" and starts the SDK
//   Quenor::QuenorSdk::InitSdk(nullptr, nullptr);
// The first Instance() read makes the scene object "QuenorSdk" (kept across scene loads) in
// the current World (core/GameContext.h) and runs Init(): the local cloud archive when the
// channel has no cloud save, the channel line, the debug switch, then the channel object,
// found by class name in the binding table (DemoSdk when the channel has no row, or its class
// is missing or is not a channel) and its OnCreate(). The World must hold the host bridge as
// its engine::HostService (engine/app/Application installs the simulated host) before then.
// The facade is stored before Init runs, so code that reads Instance() during start-up gets
// it (without a channel object yet); there is no lock: main thread only.
//
// Without a channel object (before start-up, or with no World) operations answer the fixed
// defaults of each family; the few that need the channel (reward interstitial, game services,
// push, cross promotion, feed play, asset delivery and the privacy/settings group) log an
// error then. A host call that fails (engine::HostCallError) is logged and answered with the
// family's default: no error leaves the facade.
#include "platform/ActionHandler.h"
#include "platform/AppChannel.h"
#include "platform/BaseSdk.h"
#include "platform/EventLevel.h"
#include "platform/KVItems.h"
#include "platform/SdkEvent.h"
#include "platform/SdkTypes.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenor {

class LocalHostCloudArchiveServer;
class QelHttpClient;

class QuenorSdk : public engine::Behaviour {
 public:
  struct SDKBindingItem {
    SDKBindingItem(std::string classFullName, bool isSupportCloudArchive, std::string abbreviation)
        : ClassFullName(std::move(classFullName)),
          IsSupportCloudArchive(isSupportCloudArchive),
          Abbreviation(std::move(abbreviation)) {}
    std::string ClassFullName;   // the channel class
    bool IsSupportCloudArchive;  // the channel has its own cloud save
    std::string Abbreviation;    // its code in the version code
  };

  // --- class-wide state --------------------------------------------------------------------
  // The binding table, in its order.
  [[nodiscard]] static const std::vector<std::pair<AppChannel, SDKBindingItem>>& SdkBindings();
  [[nodiscard]] static const SDKBindingItem* FindBinding(AppChannel channel);

  static inline SdkEvent<> OnVideoRewardSuccessEvent;
  static inline SdkEvent<bool> OnIOSPauseGameEvent;
  static inline SdkEvent<> OnCloudArchiveSyncBeginEvent;
  static inline SdkEvent<> OnCloudArchiveSyncEndEvent;
  // The SDK debug switch: off until the start-up finds the debug file; nothing turns it off.
  static inline bool LOG_MODE = false;
  // User properties are sent while this is on (it starts on).
  static inline bool UserPropertyIsEnable = true;
  // Back to the values of a fresh process: switch off, user properties on, no subscribers.
  // For tests and for a second World in one process.
  static void ResetClassState();

  // --- the facade --------------------------------------------------------------------------
  // Made and started on first read; nullptr only when no World is current (logged).
  [[nodiscard]] static QuenorSdk* Instance();
  [[nodiscard]] static bool HasInstance();
  // Forgets the facade without destroying it; a later Instance() makes and starts another.
  static void SetInstanceNull();
  // The build's channel (AppConfig::CHANNEL()), read afresh each time.
  [[nodiscard]] static AppChannel Channel();
  [[nodiscard]] bool IsDevelopment() const { return false; }
  // The channel object; nullptr before start-up.
  [[nodiscard]] BaseSdk* ChannelObject() const { return _sdk.get(); }

  // The SDK debug log: "[QUENOR_TAMREL] " + text, only while LOG_MODE is on.
  static void Log(std::string_view text);
  // VERSION.BUILD_DATE_TIME_<abbreviation>_<build type in lower case>, "unknown" standing in
  // for the abbreviation of a channel without a row: "1.0.0.230830_g2_release".
  [[nodiscard]] static std::string GetVersionCode();

  // Class lookup by full name ("Quenor.ZorGoogleSdk"), through the registry of SdkTypes.
  [[nodiscard]] static const SdkType* GetTypeByFullName(std::string_view fullName);
  [[nodiscard]] static const SdkType* GetType(std::string_view typeName);
  // An object of the named class as a T; nullptr, with the error line "<name> 不可转为 <T>,请检查是否引入<name>",
  // when it is not a T (or, logged too, when there is no such class).
  template <class T>
  [[nodiscard]] static std::unique_ptr<T> CreateInstance(std::string_view className);

  static void InvokeIOSPauseEvent(bool paused) { OnIOSPauseGameEvent.Invoke(paused); }
  static void InvokeOnCloudArchiveSyncBegin() { OnCloudArchiveSyncBeginEvent.Invoke(); }
  static void InvokeOnCloudArchiveSyncEnd() { OnCloudArchiveSyncEndEvent.Invoke(); }

  // --- start and sign-in -------------------------------------------------------------------
  static void InitSdk(Action success, Action fail);
  static void LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail);
  static void Login(Action success, Action fail);

  // --- rewarded video ----------------------------------------------------------------------
  static void ShowVideo(const std::string& sceneName, Action success, Action fail);
  [[nodiscard]] static bool GetVideoFlag();
  [[nodiscard]] static bool HasVideo();  // deprecated: use GetVideoFlag
  [[nodiscard]] static bool IsClickTriggerVideo();
  // For channels that report rewarded videos back through the facade.
  static void OnRewardVideoCallBack(bool success);
  static void InvokeVideoSuccess();
  static void InvokeVideoFail();

  // --- interstitial ------------------------------------------------------------------------
  [[nodiscard]] static bool GetIntersFlag();
  [[nodiscard]] static bool HasInters();  // deprecated: use GetIntersFlag
  static void ShowInters(const std::string& sceneName, Action onClose);
  static void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);
  // Runs the pending interstitial close for IntersOnClose; other codes are ignored.
  static void OnExtraCallBack(int code, const std::string& data);

  // --- banner, native, big native ----------------------------------------------------------
  static void ShowBanner(BannerType bannerType);
  static void HideBanner();
  [[nodiscard]] static bool GetNativeFlag();
  // The channel's one-argument ShowNativeAd when onClose is empty.
  static void ShowNativeAd(const std::string& scene, Action onClose);
  static void HideNative();
  [[nodiscard]] static bool GetBigNativeFlag();
  [[nodiscard]] static bool HasBigNative();  // deprecated: use GetBigNativeFlag
  static void ShowBigNative();               // scene "unknown"
  static void ShowBigNative(const std::string& scene);
  static void HideBigNative();

  // --- float icon, template, native icons, block, patch ------------------------------------
  static void ShowFloatIconAd(float posX, float posY);
  static void HideFloatIcon();
  [[nodiscard]] static bool GetTemplateAdFlag();
  static void ShowTemplateAd(const std::string& scene);
  static void HideTemplateAd();
  [[nodiscard]] static bool GetNativeIconFlag();
  static void ShowNativeIcon(const std::string& scene, float spx, float spy);
  static void HideNativeIcon();
  [[nodiscard]] static bool GetNativeIcon2Flag();
  static void ShowNativeIcon2(const std::string& scene, float spx, float spy);
  static void HideNativeIcon2();
  [[nodiscard]] static bool GetBlockFlag();
  static void ShowBlock(const std::string& scene);
  static void HideBlock();
  [[nodiscard]] static bool GetPatchAdFlag();
  static void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize);
  static void HidePatchAd();

  // --- reward interstitial (needs the channel) ---------------------------------------------
  static void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
  [[nodiscard]] static bool GetRewardIntersFlag();
  [[nodiscard]] static bool HasRewardInters();

  // --- exit, channel, review, store --------------------------------------------------------
  [[nodiscard]] static bool HasExit();
  static void Exit();
  [[nodiscard]] static bool IsSupportExitRetention();
  static void PopUpExitRetention();
  [[nodiscard]] static ChannelName GetChannelName();
  [[nodiscard]] static bool HasGameCounsel();
  static void OpenReview();
  static void OpenNativeReview();
  static void OpenStore(const std::string& pkm);

  // --- device and user ---------------------------------------------------------------------
  [[nodiscard]] static std::string GetNetWorkCountryIso();
  [[nodiscard]] static DeviceType GetDeviceType();
  [[nodiscard]] static NetworkType GetNetworkType();
  // The signed-in user, else the device's unique identifier.
  [[nodiscard]] static std::string GetSDKUserID();
  [[nodiscard]] static std::string GetSdkUID();
  [[nodiscard]] static std::optional<std::string> GetSDKUserPicUrl();
  [[nodiscard]] static std::string GetDeviceUniqueID();
  [[nodiscard]] static glm::vec2 GetMiniGameScreenSize();
  [[nodiscard]] static std::optional<DeviceInfo> GetDeviceInfo();
  [[nodiscard]] static SdkRect GetSafeArea();
  static void PhoneVibrate(const std::string& type);

  // --- screen recording --------------------------------------------------------------------
  [[nodiscard]] static bool CanRecord();
  static bool StartRecord();
  static bool StopRecord();
  [[nodiscard]] static double GetRecordDuration();
  [[nodiscard]] static bool CanShareRecord();
  static void ShareRecord(Action success, FailText fail, Action cancel, const std::string& title,
                          const std::vector<std::string>& topics);
  static void ClearRecord();

  // --- customer service, shortcut, common use ----------------------------------------------
  static void OpenCustomerServiceConversation(Action success, Action fail);
  [[nodiscard]] static bool HasCustomerServiceConversation();
  static void OpenCustomerService(Action success, Action fail);
  [[nodiscard]] static bool HasCustomerService();
  [[nodiscard]] static bool IsSupportShortcut();
  static void CreateShortcut(Action success, Action fail);
  [[nodiscard]] static bool IsSupportCommonUse();
  static void AddCommonUse(Action success, Action fail);

  // --- analytics: every event reaches the channel's Track, every property its TrackUserProperty
  static void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
  static void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
  static void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
  // One event with the single pair field -> value (an absent value is sent as 1).
  static void Track(std::string_view eventName, std::string_view field, std::string_view value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, const char* value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, int value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, float value, EventLevel level);
  static void Track(std::string_view eventName, std::string_view field, KVValue value, EventLevel level);
  static void Track(std::string_view eventName, const KVItems& items, EventLevel level);
  // `keyValues` alternates keys and values; see ObjectsToKvItems. Sent at Level_0.
  static void DoEventMultiple(const std::string& eventName, const std::vector<KVValue>* keyValues);
  static void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
  static void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>* keyValues);
  // Pairs (key at even positions, value after it); a key that is absent or reads as "" drops
  // its pair, a last key without a value is dropped, values are kept as they are. Null: empty.
  [[nodiscard]] static KVItems ObjectsToKvItems(const std::vector<KVValue>* keyValues);
  static void SetUserProperty(const std::vector<KVValue>* data);
  static void SetUserProperty(const KVItems& items);
  // Dropped (with a debug line) while UserPropertyIsEnable is off.
  static void TrackUserProperty(const KVItems& items);
  static void TrackUserProperty(std::string_view property, KVValue value);
  static void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

  // --- sharing, club, share tasks, ranking -------------------------------------------------
  using StringMap = BaseSdk::StringMap;
  static void Share(Action success, Callback<int, const std::string&> fail);
  static void Share(const std::optional<StringMap>& dictionary, Action success, Callback<int, const std::string&> fail);
  static void ShareApp(const std::string& title, const std::string& imageUrl, Callback<bool> success);
  static void ShareApp(const std::string& title, const std::string& imageUrl, const std::optional<std::string>& imageUrlId,
                       Callback<bool> result);
  static void SetShareStyle(const std::string& title, const std::string& imageUrl,
                            const std::optional<std::string>& imageUrlId);
  static void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                const std::optional<std::string>& imageUrlId, const std::string& query, Action success);
  static void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                               const std::optional<std::string>& imageUrlId, const std::string& taskId,
                               const std::string& ext, Action success);
  // Never null: a do-nothing button when the channel has none.
  [[nodiscard]] static std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(float left, float top, float width,
                                                                              float height, const std::string& imageUrl);
  static void GetWxGameClubData(const BaseSdk::ClubDataRequest& dataTypeList,
                                Callback<const std::optional<std::vector<GameClubDataByType>>&> success, FailText fail);
  static void GetWxGameClubDataJoinTime(Callback<std::int64_t> success, FailText fail);
  static void GetWxGameClubDataPostLikeNumber(Callback<std::int64_t> success, FailText fail);
  static void GetWxGameClubDataPostPublishNumber(Callback<std::int64_t> success, FailText fail);
  static void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::optional<std::string>& ext,
                              Action success, FailText fail);
  static void GetShareTaskDetail(const std::string& taskId, Callback<const std::vector<ShareTaskDetailInfo>&> success,
                                 FailText fail);
  static void GetRankData(const RankData& rankData, Callback<const std::vector<RankResponseInfo>&> success, FailText fail);
  [[nodiscard]] static std::vector<RankResponseInfo> ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos);
  static void UploadUserRankData(const UpScore& upScore, Action success, FailText fail);

  // --- remote configuration ----------------------------------------------------------------
  // `complete` runs exactly once: with the answer, or with "" after `timeOut` seconds of game
  // time, whichever comes first (at once with "" without a channel object).
  static void RequestRemoteConfig(Callback<const std::string&> complete, double timeOut);

  // --- timers (on the facade's object, which outlives scene loads) -------------------------
  static void WaitTo(double time, Action callback);
  static void StartDelayedCallback(double delay, Action callback);

  // --- HTTP and toast ----------------------------------------------------------------------
  static void HttpGet(const std::string& url, Callback<const HttpGetSuccessResult&> success, FailText fail,
                      const HttpHeaderMap& header = {}, int timeOut = 0);
  static void HttpPost(const std::string& url, const std::string& data, Callback<const HttpPostSuccessResult&> success,
                       FailText fail, const HttpHeaderMap& header = {}, int timeOut = 0);
  static int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

  // --- cloud archive (the local archive for channels without a cloud save) -----------------
  static void CloudArchive_Initialize(Action success, FailText fail);
  static void CloudArchive_GetKeys(Callback<const CloudArchiveGetKeysResult&> success, FailText fail);
  static void CloudArchive_GetData(const std::string& key, Callback<const CloudArchiveGetDateResult&> success,
                                   FailText fail);
  static void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
  static void CloudArchive_UploadSync();

  // --- region, server time, address --------------------------------------------------------
  [[nodiscard]] static bool IsSeaApp();
  static void GetNTP(Callback<std::int64_t> success, FailText fail);
  static void GetIp(Callback<const std::string&> success, FailText fail);

  // --- links ------------------------------------------------------------------------------
  // Opens a web address in the system browser through the host (a window run opens it, a
  // headless one records it). Only http and https addresses go out; any other is logged and
  // dropped, as is a call without a host.
  static void OpenURL(const std::string& url);

  // --- more games, sidebar -----------------------------------------------------------------
  [[nodiscard]] static bool HasMoreGame();
  static void OpenMoreGame();
  [[nodiscard]] static bool GetSpecialGameSwitch();
  [[nodiscard]] static bool IsEnterFromSidebar();
  [[nodiscard]] static bool IsSupportSidebar();
  static void NavigateToSidebar(Action success, FailText fail);

  // --- packaged assets and asset delivery --------------------------------------------------
  [[nodiscard]] static std::vector<std::string> GetAAAndroidBundleFiles();
  [[nodiscard]] static std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
  static void RequestAssetDelivery(const std::string& packName, Callback<const std::string&, const std::string&> action);
  [[nodiscard]] static std::string GetAssetPath(const std::string& packName);
  static void RemovePack(const std::string& packName);
  static void CancelPack(const std::string& packName);

  // --- privacy, settings, services ---------------------------------------------------------
  static void ShowPrivacy();
  [[nodiscard]] static bool IsEURegion();
  [[nodiscard]] static bool IsSupportPrivacyBtn();
  static void OpenWifiSettings();
  static void OpenPhoneSettings();
  static void GetGameJson(const std::string& matchVersion, Callback<const std::string&> onDataReceived);
  static void GetFeatureWhitelist(Callback<const std::string&> success, Action fail);
  static void SetImRankData(const ImRankData& imRankData, Callback<bool, const std::string&> action);
  static void ShowImRankList(const ImRankListInfo& imRankListInfo, Callback<bool, const std::string&> action);
  static void GetSubsidyInfo(Callback<const SubsidyInfoResult&> success, FailText fail);

  // --- Play Games --------------------------------------------------------------------------
  static void LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback);
  static void LoadSnapshot(Callback<const LoadSnapshotResult&> callback);
  static void SaveSnapshot(const std::string& data, Callback<const SaveSnapshotResult&> callback);
  static void SubmitScore(const std::string& leaderboardId, std::int64_t score);
  static void ShowLeaderboard(const std::string& leaderboardId);
  static void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                LeaderboardCollection leaderboardCollection,
                                                Callback<const CurrentPlayerLeaderboardScoreLoadResult&> callback);
  static void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                            LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                            Callback<const TopScoresLoadResult&> callback);
  static void ShowAchievements();
  static void UnlockAchievement(const std::string& achievementId);
  static void IncrementAchievement(const std::string& achievementId, int incrementValue);

  // --- push, cross promotion, new version --------------------------------------------------
  [[nodiscard]] static bool IsRequirePushPermission();
  static void OpenPush();
  [[nodiscard]] static std::string GetPushRewardMessage(const std::string& key);
  [[nodiscard]] static std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
  static void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
  [[nodiscard]] static std::string GetCrossRewardMessage(const std::string& key);
  [[nodiscard]] static bool IsAvailableNewVersion();
  static void StartUpdateNewVersion();

  // --- subscription messages, feed play ----------------------------------------------------
  static void RequestSubscribeMessage(const std::vector<std::string>& tmplIds, Callback<const StringMap&> success,
                                      Callback<int, const std::string&> fail);
  [[nodiscard]] static std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
  static void ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs);
  static void CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene, bool isAllScene,
                                                    Callback<bool> success, Callback<int, const std::string&> failed);
  static void RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene,
                                                const std::vector<std::string>& contentIds, bool isAllScene,
                                                Action success, Callback<int, const std::string&> failed);

  // --- return to the app -------------------------------------------------------------------
  static void SetInOutCallback(Callback<const std::string&> callback);

  // --- start-up steps (Instance() runs them) -----------------------------------------------
  void Init();
  void InitializeLocalHostCloudArchiveServer();
  [[nodiscard]] static bool UseLocalHostCloudArchiveServer();
  void TryOpenDebugMode();
  void BuildSdkInstance();

 private:
  // The channel object of the facade, or nullptr.
  [[nodiscard]] static BaseSdk* sdk();
  // The facade's own HTTP runner (for requests without a channel object), made on first use.
  [[nodiscard]] static QelHttpClient* facadeHttpClient();
  // The local cloud archive (the one started at boot, else the World's).
  [[nodiscard]] LocalHostCloudArchiveServer* localArchive();
  engine::Routine waitTo(double time, Action callback);

  static inline engine::Ref<QuenorSdk> _instance;

  Action _videoSuccess, _videoFail;
  Action _intersClose, _interOnShow;
  std::unique_ptr<BaseSdk> _sdk;
  engine::Ref<LocalHostCloudArchiveServer> _localHostCloudArchiveServer;
  engine::Ref<QelHttpClient> _httpClient;
};

template <class T>
std::unique_ptr<T> QuenorSdk::CreateInstance(std::string_view className) {
  const SdkType* type = GetType(className);
  if (!type) {
    engine::log::error("sdk", "{} 不存在", className);
    return nullptr;
  }
  std::unique_ptr<SdkObject> made = type->create();
  if (T* typed = dynamic_cast<T*>(made.get())) {
    made.release();
    return std::unique_ptr<T>(typed);
  }
  std::string simpleName = engine::typeName<T>();
  simpleName.erase(0, simpleName.rfind(':') + 1);
  engine::log::error("sdk", "{} 不可转为 {},请检查是否引入{}", className, simpleName, className);
  return nullptr;
}

}  // namespace Quenor
