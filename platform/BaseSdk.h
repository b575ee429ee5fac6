#pragma once
// The base of every channel implementation. It declares the whole SDK vocabulary as virtual
// operations with a default a channel that does not support the operation can keep: one line
// through the SDK debug log (QuenorSdk::Log, written only while the debug switch is on), then a
// negative answer, the failure callback, or nothing. A few defaults do real work: HTTP, the
// toast, server time and address, the overseas test, packaged assets and device values.
//
// Callbacks are called only when they are set, synchronously, after the line is written.
// Operations that a caller might wait on but that call none of their callbacks by default:
// LoginGoogle, Login, ShareApp, ShareAppWithQuery, ShareAppWithTask, GetGameJson,
// LoadCurrentPlayerLeaderboardScore, LoadTopScores, RequestSubscribeMessage,
// CheckSubscribeStatusForFeedDirectPlay and RequestSubscribeForFeedDirectPlay.
// Main thread only.
#include "platform/ChannelName.h"
#include "platform/CloudArchiveResults.h"
#include "platform/EventLevel.h"
#include "platform/HttpSuccessResult.h"
#include "platform/KVItems.h"
#include "platform/SdkEnums.h"
#include "platform/SdkRecords.h"
#include "platform/WXGameClubBtn.h"

#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quenor {

class QelHttpClient;

using Action = std::function<void()>;
template <class... Args>
using Callback = std::function<void(Args...)>;
using FailText = Callback<const std::string&>;

// The plain root of the classes the facade can make by name (a channel is one kind of them).
class SdkObject {
 public:
  virtual ~SdkObject() = default;
};

class BaseSdk : public SdkObject {
 public:
  ~BaseSdk() override;

  // The channel's own HTTP runner, made on first use and kept across scene loads; nullptr
  // when no World is current.
  [[nodiscard]] QelHttpClient* GetQelHttpClient();

  // --- start and sign-in -------------------------------------------------------------------
  // Called once by the facade right after construction.
  virtual void OnCreate() = 0;
  virtual void InitSdk(Action success, Action fail) = 0;
  virtual void LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail);
  virtual void Login(Action success, Action fail);

  // --- rewarded video ----------------------------------------------------------------------
  virtual void ShowVideo(const std::string& sceneName, Action success, Action fail);
  [[nodiscard]] virtual bool HasVideo();
  [[nodiscard]] virtual bool IsClickTriggerVideo();

  // --- interstitial ------------------------------------------------------------------------
  [[nodiscard]] virtual bool HasInters();
  virtual void ShowInters(const std::string& scene, Action onClose);
  virtual void ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose);

  // --- banner ------------------------------------------------------------------------------
  virtual void ShowBanner(BannerType bannerType);
  virtual void HideBanner();

  // --- big native and native ads -----------------------------------------------------------
  [[nodiscard]] virtual bool HasBigNative();
  virtual void HideBigNative();
  virtual void ShowBigNative(const std::string& scene);
  [[nodiscard]] virtual bool HasNative();
  virtual void ShowNativeAd(const std::string& scene);
  virtual void ShowNativeAd(const std::string& scene, Action onClose);
  virtual void HideNative();

  // --- float icon, template, native icons, block and patch ads -----------------------------
  virtual void ShowFloatIconAd(float posX, float posY);
  virtual void HideFloatIcon();
  [[nodiscard]] virtual bool GetTemplateAdFlag();
  virtual void ShowTemplateAd(const std::string& scene);
  virtual void HideTemplateAd();
  [[nodiscard]] virtual bool GetNativeIconFlag();
  virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
  virtual void HideNativeIcon();
  [[nodiscard]] virtual bool GetNativeIcon2Flag();
  virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
  virtual void HideNativeIcon2();
  [[nodiscard]] virtual bool GetBlockFlag();
  virtual void ShowBlock(const std::string& scene);
  virtual void HideBlock();
  [[nodiscard]] virtual bool GetPatchAdFlag();
  virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                           float widthNormalize, float heightNormalize);
  virtual void HidePatchAd();

  // --- exit --------------------------------------------------------------------------------
  [[nodiscard]] virtual bool IsSupportExitRetention();
  virtual void PopUpExitRetention();
  [[nodiscard]] virtual bool HasExit();
  // Quits the application (the World stops after this frame).
  virtual void Exit();

  // --- channel, review and store -----------------------------------------------------------
  [[nodiscard]] virtual ChannelName GetChannelName();
  [[nodiscard]] virtual bool HasGameCounsel();
  virtual void OpenReview();
  virtual void OpenNativeReview();
  virtual void OpenStore(const std::string& pkm);

  // --- device and user (nullopt stands for an absent answer) --------------------------------
  [[nodiscard]] virtual std::optional<std::string> GetNetWorkCountryIso();
  [[nodiscard]] virtual DeviceType GetDeviceType();
  [[nodiscard]] virtual NetworkType GetNetworkType();
  [[nodiscard]] virtual std::optional<std::string> GetSDKUserID();
  [[nodiscard]] virtual std::optional<std::string> GetSdkUID();
  [[nodiscard]] virtual std::optional<std::string> GetSDKUserPicUrl();
  [[nodiscard]] virtual std::optional<std::string> GetDeviceUniqueID();
  [[nodiscard]] virtual glm::vec2 GetMiniGameScreenSize();

  // --- screen recording --------------------------------------------------------------------
  [[nodiscard]] virtual bool CanRecord();
  virtual bool StartRecord();
  virtual bool StopRecord();
  [[nodiscard]] virtual double GetRecordDuration();
  [[nodiscard]] virtual bool CanShareRecord();
  virtual void ShareRecord(Action success, FailText fail, Action cancel, const std::string& title,
                           const std::vector<std::string>& topics);
  virtual void ClearRecord();

  // --- customer service, shortcut and common use -------------------------------------------
  virtual void OpenCustomerServiceConversation(Action success, Action fail);
  [[nodiscard]] virtual bool HasCustomerServiceConversation();
  virtual void OpenCustomerService(Action success, Action fail);
  [[nodiscard]] virtual bool HasCustomerService();
  [[nodiscard]] virtual bool IsSupportShortcut();
  virtual void CreateShortcut(Action success, Action fail);
  [[nodiscard]] virtual bool IsSupportCommonUse();
  virtual void AddCommonUse(Action success, Action fail);

  // --- analytics ---------------------------------------------------------------------------
  virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                        EventLevel level);
  virtual void DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level);
  virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
  // `keyValues` may be null (an absent array).
  virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                        const std::vector<KVValue>* keyValues);
  virtual void DoEventMultiple(const std::string& eventName, const std::vector<KVValue>* keyValues);
  virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
  virtual void SetUserProperty(const std::vector<KVValue>* data);
  virtual void SetUserProperty(const KVItems& items);
  virtual void TrackUserProperty(const KVItems& items);
  virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
  virtual void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

  // --- sharing, club, share tasks and ranking -----------------------------------------------
  using StringMap = std::map<std::string, std::string>;
  virtual void Share(const std::optional<StringMap>& dictionary, Action success,
                     Callback<int, const std::string&> fail);
  virtual void ShareApp(const std::string& title, const std::string& imageUrl,
                        const std::optional<std::string>& imageUrlId, Callback<bool> result);
  virtual void SetShareStyle(const std::string& title, const std::string& imageUrl,
                             const std::optional<std::string>& imageUrlId);
  virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                 const std::optional<std::string>& imageUrlId, const std::string& query,
                                 Action success);
  virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                const std::optional<std::string>& imageUrlId, const std::string& taskId,
                                const std::string& ext, Action success);
  // Null when the channel has no button to give.
  virtual std::shared_ptr<IWXGameClubBtn> CreateWXGameClubButton(float left, float top, float width, float height,
                                                                 const std::string& imageUrl);
  using ClubDataRequest = std::vector<std::pair<std::int64_t, std::string>>;
  // `success` gets nullopt for an absent answer.
  virtual void GetWxGameClubData(const ClubDataRequest& dataTypeList,
                                 Callback<const std::optional<std::vector<GameClubDataByType>>&> success,
                                 FailText fail);
  virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid,
                               const std::optional<std::string>& ext, Action success, FailText fail);
  virtual void GetShareTaskDetail(const std::string& taskId, Callback<const std::vector<ShareTaskDetailInfo>&> success,
                                  FailText fail);
  virtual void GetRankData(const RankData& rankData, Callback<const std::vector<RankResponseInfo>&> success,
                           FailText fail);
  virtual void UploadUserRankData(const UpScore& upScore, Action success, FailText fail);

  // --- remote configuration ----------------------------------------------------------------
  virtual void RequestRemoteConfig(Callback<const std::string&> complete);

  // --- HTTP and toast (working defaults) ---------------------------------------------------
  virtual void HttpPost(const std::string& url, const std::string& data, Callback<const HttpPostSuccessResult&> success,
                        FailText fail, const HttpHeaderMap& header, int timeOut);
  virtual void HttpGet(const std::string& url, Callback<const HttpGetSuccessResult&> success, FailText fail,
                       const HttpHeaderMap& header, int timeOut);
  // The toast's number; 0 when no toast could be shown.
  virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

  // --- cloud archive -----------------------------------------------------------------------
  virtual void CloudArchive_Initialize(Action success, FailText fail);
  virtual void CloudArchive_GetKeys(Callback<const CloudArchiveGetKeysResult&> success, FailText fail);
  virtual void CloudArchive_GetData(const std::string& key, Callback<const CloudArchiveGetDateResult&> success,
                                    FailText fail);
  virtual void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
  virtual void CloudArchive_UploadSync();

  // --- region, server time and address (working defaults) ----------------------------------
  [[nodiscard]] virtual bool IsSeaApp();
  virtual void GetNTP(Callback<std::int64_t> success, FailText fail);
  // An empty address reaches `success` as "127.0.0.1".
  virtual void GetIp(Callback<const std::string&> success, FailText fail);

  // --- more games and sidebar --------------------------------------------------------------
  [[nodiscard]] virtual bool HasMoreGame();
  virtual void OpenMoreGame();
  [[nodiscard]] virtual bool GetSpecialGameSwitch();
  [[nodiscard]] virtual bool IsEnterFromSidebar();
  [[nodiscard]] virtual bool IsSupportSidebar();
  virtual void NavigateToSidebar(Action success, FailText fail);

  // --- packaged assets (working defaults, no line) -----------------------------------------
  // The distinct file names under "aa/Android" that end in ".bundle", without their folders.
  [[nodiscard]] virtual std::vector<std::string> GetAAAndroidBundleFiles();
  // The distinct ".bundle" names of a listing, folders stripped, in first-seen order.
  [[nodiscard]] static std::vector<std::string> BundleFilesOf(const std::vector<std::string>& listing);
  // The host's listing of `dir` on Android; empty elsewhere.
  [[nodiscard]] virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);

  // --- privacy, settings and vibration -----------------------------------------------------
  virtual void ShowPrivacy();
  [[nodiscard]] virtual bool IsEURegion();
  virtual void GetGameJson(const std::string& matchVersion, Callback<const std::string&> onDataReceived);
  [[nodiscard]] virtual bool IsSupportPrivacyBtn();
  virtual void OpenWifiSettings();
  virtual void OpenPhoneSettings();
  virtual void PhoneVibrate(const std::string& type);
  virtual void GetFeatureWhitelist(Callback<const std::string&> success, Action fail);

  // --- social rank list --------------------------------------------------------------------
  virtual void SetImRankData(const ImRankData& imRankData, Callback<bool, const std::string&> action);
  virtual void ShowImRankList(const ImRankListInfo& imRankListInfo, Callback<bool, const std::string&> action);

  // --- asset delivery ----------------------------------------------------------------------
  virtual void RequestAssetDelivery(const std::string& packName, Callback<const std::string&, const std::string&> action);
  [[nodiscard]] virtual std::string GetAssetPath(const std::string& packName);
  virtual void RemovePack(const std::string& packName);
  virtual void CancelPack(const std::string& packName);

  // --- device information, subsidy and safe area -------------------------------------------
  [[nodiscard]] virtual std::optional<DeviceInfo> GetDeviceInfo();
  virtual void GetSubsidyInfo(Callback<const SubsidyInfoResult&> success, FailText fail);
  [[nodiscard]] virtual SdkRect GetSafeArea();

  // --- reward interstitial -----------------------------------------------------------------
  virtual void ShowRewardInters(const std::string& sceneName, Action success, Action fail);
  [[nodiscard]] virtual bool HasRewardInters();

  // --- Play Games --------------------------------------------------------------------------
  virtual void LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback);
  virtual void LoadSnapshot(Callback<const LoadSnapshotResult&> callback);
  virtual void SaveSnapshot(const std::string& data, Callback<const SaveSnapshotResult&> callback);
  virtual void SubmitScore(const std::string& leaderboardId, std::int64_t score);
  virtual void ShowLeaderboard(const std::string& leaderboardId);
  virtual void LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                 LeaderboardCollection leaderboardCollection,
                                                 Callback<const CurrentPlayerLeaderboardScoreLoadResult&> callback);
  virtual void LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                             LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                             Callback<const TopScoresLoadResult&> callback);
  virtual void ShowAchievements();
  virtual void UnlockAchievement(const std::string& achievementId);
  virtual void IncrementAchievement(const std::string& achievementId, int incrementValue);

  // --- push, cross promotion, new version --------------------------------------------------
  [[nodiscard]] virtual bool IsRequirePushPermission();
  virtual void OpenPush();
  [[nodiscard]] virtual std::string GetPushRewardMessage(const std::string& key);
  [[nodiscard]] virtual std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
  virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
  [[nodiscard]] virtual std::string GetCrossRewardMessage(const std::string& key);
  [[nodiscard]] virtual bool IsAvailableNewVersion();
  virtual void StartUpdateNewVersion();

  // --- subscription messages and feed play -------------------------------------------------
  virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds, Callback<const StringMap&> success,
                                       Callback<int, const std::string&> fail);
  [[nodiscard]] virtual std::optional<FeedDirectPlayInfo> GetLaunchInfoForFeedDirectPlay();
  virtual void ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs);
  virtual void CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene, bool isAllScene,
                                                     Callback<bool> success, Callback<int, const std::string&> failed);
  virtual void RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene,
                                                 const std::vector<std::string>& contentIds, bool isAllScene,
                                                 Action success, Callback<int, const std::string&> failed);

  // --- return to the app -------------------------------------------------------------------
  virtual void SetInOutCallback(Callback<const std::string&> callback);

 protected:
  BaseSdk() = default;

 private:
  engine::Ref<QelHttpClient> _httpClient;
};

}  // namespace Quenor
