#pragma once
// The log lines of the channel defaults (BaseSdk). They were extracted by a script from the
// text that lists the defaults, not retyped: full-width and ASCII punctuation and doubled
// blanks are part of the texts, so change them only by copying from that text. Placeholders
// {0}, {1}... take the arguments in the order the comment names them.
#include <string_view>

namespace Quenor::BaseSdkLines {

// LoginGoogle(success(userId, name), fail)
inline constexpr std::string_view LoginGoogle = "[BaseSdk] LoginGoogle 空实现！";
// Login(success, fail)
inline constexpr std::string_view Login = "[BaseSdk] Login 空实现！";
// ShowVideo(sceneName, success, fail): sceneName
inline constexpr std::string_view ShowVideo = "[BaseSdk] ShowVideo 空实现！sceneName：{0} 触发失败回调";
// HasVideo()
inline constexpr std::string_view HasVideo = "[BaseSdk] HasVideo 默认返回:false";
// IsClickTriggerVideo()
inline constexpr std::string_view IsClickTriggerVideo = "[BaseSdk] IsClickTriggerVideo 默认返回:false";
// HasInters()
inline constexpr std::string_view HasInters = "[BaseSdk] HasInters 默认返回:false";
// ShowInters(scene, onClose): scene
inline constexpr std::string_view ShowInters1 = "[BaseSdk] ShowInters  空实现！ sceneName：{0}";
// ShowInters(scene, onClose)
inline constexpr std::string_view ShowInters2 = "[BaseSdk] ShowInters  触发onclose";
// ShowInterstitial(sceneName, onShow, onClose): sceneName
inline constexpr std::string_view ShowInterstitial1 = "[BaseSdk] ShowInterstitial 空实现！sceneName：{0}";
// ShowInterstitial(sceneName, onShow, onClose)
inline constexpr std::string_view ShowInterstitial2 = "[BaseSdk] ShowInterstitial  onShow";
// ShowInterstitial(sceneName, onShow, onClose)
inline constexpr std::string_view ShowInterstitial3 = "[BaseSdk] ShowInterstitial  onClose";
// ShowBanner(bannerType): with the position name
inline constexpr std::string_view ShowBanner = "[BaseSdk] ShowBanner  空实现！ bannerType：{0}";
// HideBanner()
inline constexpr std::string_view HideBanner = "[BaseSdk] HideBanner  空实现！";
// HasBigNative()
inline constexpr std::string_view HasBigNative = "[BaseSdk] HasBigNative  默认返回:false";
// HideBigNative()
inline constexpr std::string_view HideBigNative = "[BaseSdk] HideBigNative  空实现！";
// ShowBigNative(scene): scene
inline constexpr std::string_view ShowBigNative = "[BaseSdk] ShowBigNative  空实现！scene:{0} ";
// HasNative()
inline constexpr std::string_view HasNative = "[BaseSdk] HasNative  默认返回:false";
// ShowNativeAd(scene): scene
inline constexpr std::string_view ShowNativeAd = "[BaseSdk] showNative 空实现！ scene：{0}";
// ShowNativeAd(scene, onClose): with the scene and the callback
inline constexpr std::string_view ShowNativeAd_2 = "[BaseSdk] showNative 空实现！ scene：{0} onClose={1}";
// HideNative()
inline constexpr std::string_view HideNative = "[BaseSdk] HideNative 空实现！";
// ShowFloatIconAd(posX, posY)
inline constexpr std::string_view ShowFloatIconAd = "[BaseSdk] ShowFloatIconAd  空实现！posX:{0} posY:{1}";
// HideFloatIcon()
inline constexpr std::string_view HideFloatIcon = "[BaseSdk] HideFloatIcon  空实现！";
// GetTemplateAdFlag()
inline constexpr std::string_view GetTemplateAdFlag = "[BaseSdk] GetTemplateAdFlag  不支持！返回false";
// ShowTemplateAd(scene): scene
inline constexpr std::string_view ShowTemplateAd = "[BaseSdk] ShowTemplateAd  空实现！ scene:{0}";
// HideTemplateAd()
inline constexpr std::string_view HideTemplateAd = "[BaseSdk] HideTemplateAd  空实现！";
// GetNativeIconFlag()
inline constexpr std::string_view GetNativeIconFlag = "[BaseSdk] GetNativeIconFlag 默认返回false";
// ShowNativeIcon(scene, spx, spy)
inline constexpr std::string_view ShowNativeIcon = "[BaseSdk] ShowNativeIcon 空实现！scene:{0} spx:{1}  spy:{2}";
// HideNativeIcon()
inline constexpr std::string_view HideNativeIcon = "[BaseSdk] HideNativeIcon 空实现！";
// GetNativeIcon2Flag()
inline constexpr std::string_view GetNativeIcon2Flag = "[BaseSdk] GetNativeIcon2Flag 默认返回false";
// ShowNativeIcon2(scene, spx, spy)
inline constexpr std::string_view ShowNativeIcon2 = "[BaseSdk] ShowNativeIcon2 空实现！scene:{0} spx:{1}  spy:{2}";
// HideNativeIcon2()
inline constexpr std::string_view HideNativeIcon2 = "[BaseSdk] HideNativeIcon2 空实现！";
// GetBlockFlag()
inline constexpr std::string_view GetBlockFlag = "[BaseSdk] GetBlockFlag 默认返回:false";
// ShowBlock(scene): scene
inline constexpr std::string_view ShowBlock = "[BaseSdk] ShowBlock 空实现！ scene：{0}";
// HideBlock()
inline constexpr std::string_view HideBlock = "[BaseSdk] HideBlock 空实现！";
// GetPatchAdFlag()
inline constexpr std::string_view GetPatchAdFlag = "[BaseSdk] GetNavigateBoxBannerFlag 默认返回:false";
// ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize)
inline constexpr std::string_view ShowPatchAd = "[BaseSdk] ShowPatchAd 空实现！ scene：{0} type：{1} xNormalize：{2} yNormalize：{3} widthNormalize：{4} heightNormalize：{5}";
// HidePatchAd()
inline constexpr std::string_view HidePatchAd = "[BaseSdk] HidePatchAd 空实现！";
// IsSupportExitRetention()
inline constexpr std::string_view IsSupportExitRetention = "[BaseSdk] IsSupportExitRetention 不支持！ 返回false";
// PopUpExitRetention()
inline constexpr std::string_view PopUpExitRetention = "[BaseSdk] PopUpExitRetention 不支持，空实现！";
// HasExit()
inline constexpr std::string_view HasExit = "[BaseSdk] HasExit 默认返回：true";
// Exit(): the name of the platform's quit call
inline constexpr std::string_view Exit = "[BaseSdk] Exit 默认调用:{0}";
// GetChannelName()
inline constexpr std::string_view GetChannelName = "[BaseSdk] GetChannelName 未实现！  默认返回:Unknown";
// HasGameCounsel()
inline constexpr std::string_view HasGameCounsel = "[BaseSdk] HasGameCounsel  默认返回 false";
// OpenReview()
inline constexpr std::string_view OpenReview = "[BaseSdk] OpenReview 不支持！空实现";
// OpenNativeReview()
inline constexpr std::string_view OpenNativeReview = "[BaseSdk] OpenNativeReview 不支持！空实现";
// OpenStore(pkm)
inline constexpr std::string_view OpenStore = "[BaseSdk] OpenStore 不支持！空实现";
// GetNetWorkCountryIso()
inline constexpr std::string_view GetNetWorkCountryIso = "[BaseSdk] GetNetWorkCountryIso 不支持！返回:unknown";
// GetDeviceType(): with the answer
inline constexpr std::string_view GetDeviceType = "[BaseSdk] GetDeviceType result：{0}";
// GetNetworkType(): with UnKnown and answers UnKnown
inline constexpr std::string_view GetNetworkType = "[BaseSdk] GetNetworkType result：{0}";
// GetSDKUserID(): the identifier
inline constexpr std::string_view GetSDKUserID = "[BaseSdk] GetSDKUserID={0}";
// GetSdkUID(): the identifier
inline constexpr std::string_view GetSdkUID = "[BaseSdk] GetSdkUID={0}";
// GetSDKUserPicUrl()
inline constexpr std::string_view GetSDKUserPicUrl = "[BaseSdk] GetSDKUserPicUrl=";
// GetDeviceUniqueID(): the identifier
inline constexpr std::string_view GetDeviceUniqueID = "[BaseSdk] GetDeviceUniqueID={0}";
// GetMiniGameScreenSize(): with the pair
inline constexpr std::string_view GetMiniGameScreenSize = "[BaseSdk] GetMiniGameScreenSize={0}";
// CanRecord()
inline constexpr std::string_view CanRecord = "[BaseSdk] CanRecord 不支持！返回false";
// StartRecord()
inline constexpr std::string_view StartRecord = "[BaseSdk] StartRecord 不支持！返回false";
// StopRecord()
inline constexpr std::string_view StopRecord = "[BaseSdk] StopRecord 不支持！返回false";
// GetRecordDuration()
inline constexpr std::string_view GetRecordDuration = "[BaseSdk] GetRecordDuration 不支持！返回0";
// CanShareRecord()
inline constexpr std::string_view CanShareRecord = "[BaseSdk] CanShareRecord 不支持！返回false";
// ShareRecord(success, fail(error), cancel, title, topics): title; the topics as JSON
inline constexpr std::string_view ShareRecord = "[BaseSdk] ShareRecord 不支持！触发失败回调，title：{0}  topics：{1}";
// ClearRecord()
inline constexpr std::string_view ClearRecord = "[BaseSdk] ClearRecord 不支持！模拟空实现";
// OpenCustomerServiceConversation(success, fail)
inline constexpr std::string_view OpenCustomerServiceConversation = "[BaseSdk] OpenCustomerServiceConversation 不支持！触发失败回调";
// HasCustomerServiceConversation()
inline constexpr std::string_view HasCustomerServiceConversation = "[BaseSdk] HasCustomerServiceConversation 不支持！返回false";
// OpenCustomerService(success, fail)
inline constexpr std::string_view OpenCustomerService = "[BaseSdk] OpenCustomerService 不支持！触发失败回调";
// HasCustomerService()
inline constexpr std::string_view HasCustomerService = "[BaseSdk] HasCustomerService 不支持！返回false";
// IsSupportShortcut()
inline constexpr std::string_view IsSupportShortcut = "[BaseSdk] IsSupportShortcut 不支持！返回false";
// CreateShortcut(success, fail)
inline constexpr std::string_view CreateShortcut = "[BaseSdk] CreateShortcut 不支持！ 触发失败回调";
// IsSupportCommonUse()
inline constexpr std::string_view IsSupportCommonUse = "[BaseSdk] IsSupportCommonUse 不支持！返回false";
// AddCommonUse(success, fail)
inline constexpr std::string_view AddCommonUse = "[BaseSdk] AddCommonUse 不支持！ 触发失败回调";
// DotEvent(eventName, field, value, level)
inline constexpr std::string_view DotEvent = "[BaseSdk] DotEvent  未实现！  eventName：{0}  field:{1} value:{2} level:{3}";
// DoEventMultipleWithLevel(eventName, level, keyValues): with the key/value array as JSON (null when absent)
inline constexpr std::string_view DoEventMultipleWithLevel = "[BaseSdk] DoEventMultipleWithLevel  未实现！  eventName：{0}  level:{1} keyValues:{2}";
// DoEventMultiple(eventName, keyValues): eventName; the array as JSON
inline constexpr std::string_view DoEventMultiple = "[BaseSdk] DoEventMultiple  未实现！  eventName：{0} keyValues:{1}";
// DoEventMultiple(eventName, items, level): with the map as JSON
inline constexpr std::string_view DoEventMultiple_2 = "[BaseSdk] DoEventMultiple  未实现！  eventName：{0} items:{1} level:{2}";
// SetUserProperty(data): the array as JSON
inline constexpr std::string_view SetUserProperty = "[BaseSdk] SetUserProperty  未实现！  data：{0} ";
// SetUserProperty(items): the map as JSON
inline constexpr std::string_view SetUserProperty_2 = "[BaseSdk] SetUserProperty  未实现！  items：{0} ";
// TrackUserProperty(items): the map as JSON
inline constexpr std::string_view TrackUserProperty = "[BaseSdk] TrackUserProperty  未实现！  items：{0}";
// Track(eventName, items, level): with the map as JSON and the level name
inline constexpr std::string_view Track = "[BaseSdk] Track  未实现！ eventName：{0} items：{1} level：{2}";
// TrackSpecial(eventName, items, level): with the event's enumeration name
inline constexpr std::string_view TrackSpecial = "[BaseSdk] TrackSpecial  未实现！ eventName：{0} items：{1} level：{2}";
// Share(dictionary, success, fail(code, message)): the dictionary as JSON
inline constexpr std::string_view Share = "[BaseSdk] Share  不支持！ dictionary：{0}";
// ShareApp(title, imageUrl, imageUrlId, result): title; imageUrl; imageUrlId
inline constexpr std::string_view ShareApp = "[BaseSdk] ShareApp  不支持！ title：{0} imageUrl：{1} imageUrlId:{2}";
// SetShareStyle(title, imageUrl, imageUrlId): title; imageUrl; imageUrlId
inline constexpr std::string_view SetShareStyle = "[BaseSdk] SetShareStyle  不支持！ title：{0} imageUrl：{1} imageUrlId:{2}";
// ShareAppWithQuery(title, imageUrl, imageUrlId, query, success): title; imageUrl; imageUrlId; query
inline constexpr std::string_view ShareAppWithQuery = "[BaseSdk] ShareAppWithQuery  不支持！ title：{0} imageUrl：{1} imageUrlId:{2} query:{3}";
// ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, success)
inline constexpr std::string_view ShareAppWithTask = "[BaseSdk] ShareAppWithTask  不支持！";
// CreateWXGameClubButton(left, top, width, height, imageUrl)
inline constexpr std::string_view CreateWXGameClubButton = "[BaseSdk] CreateWXGameClubButton  不支持！返回模拟按钮 left：{0} top：{1} width:{2} height：{3} imageUrl：{4}";
// GetWxGameClubData(dataTypeList, success, fail)
inline constexpr std::string_view GetWxGameClubData = "[BaseSdk] GetWxGameClubData  不支持！默认触发失败回调";
// UploadShareTask(taskId, fromUid, ext, success, fail): taskId; fromUid; ext (empty when null)
inline constexpr std::string_view UploadShareTask = "[BaseSdk] UploadShareTask  不支持！默认触发失败回调 taskId:{0} fromUid:{1},ext:{2} ";
// GetShareTaskDetail(taskId, success, fail): taskId
inline constexpr std::string_view GetShareTaskDetail = "[BaseSdk] GetShareTaskDetail,taskId:{0}  不支持！ 默认触发失败回调";
// GetRankData(rankData, success, fail)
inline constexpr std::string_view GetRankData = "[BaseSdk] GetRankData 不支持！ 默认触发失败回调";
// UploadUserRankData(upScore, success, fail)
inline constexpr std::string_view UploadUserRankData = "[BaseSdk] UploadUserRankData, 不支持！ 默认触发失败回调";
// RequestRemoteConfig(complete)
inline constexpr std::string_view RequestRemoteConfig = "[BaseSdk] RequestRemoteConfig  不支持！ 返回空";
// HttpPost(url, data, success, fail, header, timeOut)
inline constexpr std::string_view HttpPost = "[BaseSdk] HttpPost url:{0} data:{1}  header:{2}";
// HttpGet(url, success, fail, header, timeOut)
inline constexpr std::string_view HttpGet = "[BaseSdk] HttpGet url:{0} header:{1}";
// ShowToast(text, blocksRaycasts, duration)
inline constexpr std::string_view ShowToast = "[BaseSdk] ShowToast text:{0} duration:{1}";
// CloudArchive_Initialize(success, fail)
inline constexpr std::string_view CloudArchive_Initialize = "[BaseSdk] CloudArchive_Initialize  默认初始化成功！";
// CloudArchive_GetKeys(success, fail)
inline constexpr std::string_view CloudArchive_GetKeys = "[BaseSdk] CloudArchive_GetKeys  不支持！触发失败回调";
// CloudArchive_GetData(key, success, fail): key
inline constexpr std::string_view CloudArchive_GetData = "[BaseSdk] CloudArchive_GetData 不支持！ key:{0} 触发失败回调";
// CloudArchive_SetData(key, version, content)
inline constexpr std::string_view CloudArchive_SetData = "[BaseSdk] CloudArchive_SetData 不支持！ key:{0} version:{1} content:{2}";
// CloudArchive_UploadSync()
inline constexpr std::string_view CloudArchive_UploadSync = "[BaseSdk] CloudArchive_UploadSync 不支持！";
// IsSeaApp(): with it
inline constexpr std::string_view IsSeaApp = "[BaseSdk] IsSeaApp flag = {0}";
// GetNTP(success(seconds), fail)
inline constexpr std::string_view GetNTP = "[BaseSdk] GetNTP";
// GetIp(success, fail)
inline constexpr std::string_view GetIp = "[BaseSdk] GetIp";
// HasMoreGame()
inline constexpr std::string_view HasMoreGame = "[BaseSdk] HasMoreGame 不支持，返回false";
// OpenMoreGame()
inline constexpr std::string_view OpenMoreGame = "[BaseSdk] OpenMoreGame 默认不实现";
// GetSpecialGameSwitch()
inline constexpr std::string_view GetSpecialGameSwitch = "[BaseSdk] GetSpecialGameSwitch 不支持,返回false";
// IsEnterFromSidebar()
inline constexpr std::string_view IsEnterFromSidebar = "[BaseSdk] IsEnterFromSidebar 不支持,返回false";
// IsSupportSidebar()
inline constexpr std::string_view IsSupportSidebar = "[BaseSdk] IsSupportSidebar 不支持,返回false";
// NavigateToSidebar(success, fail)
inline constexpr std::string_view NavigateToSidebar = "[BaseSdk] NavigateToSidebar 不支持，触发失败回调";
// ShowPrivacy()
inline constexpr std::string_view ShowPrivacy = "[BaseSdk] ShowPrivacy 空实现!";
// IsEURegion()
inline constexpr std::string_view IsEURegion = "[BaseSdk] IsEURegion 不支持! 默认返回false";
// GetGameJson(matchVersion, onDataReceived)
inline constexpr std::string_view GetGameJson = "[BaseSdk] GetGameJson 空实现!";
// IsSupportPrivacyBtn()
inline constexpr std::string_view IsSupportPrivacyBtn = "[BaseSdk] IsSupportPrivacyBtn 不支持! 默认返回false";
// OpenWifiSettings()
inline constexpr std::string_view OpenWifiSettings = "[BaseSdk] OpenWifiSettings 空实现!";
// OpenPhoneSettings()
inline constexpr std::string_view OpenPhoneSettings = "[BaseSdk] OpenPhoneSettings 空实现!";
// PhoneVibrate(type)
inline constexpr std::string_view PhoneVibrate = "[BaseSdk] Vibrate 空实现!";
// GetFeatureWhitelist(success, fail)
inline constexpr std::string_view GetFeatureWhitelist = "[BaseSdk] GetFeatureWhitelist 空实现!";
// SetImRankData(imRankData, action(ok, message))
inline constexpr std::string_view SetImRankData = "[BaseSdk] SetImRankData 空实现!";
// ShowImRankList(imRankListInfo, action(ok, message))
inline constexpr std::string_view ShowImRankList = "[BaseSdk] ShowImRankList 空实现!";
// RequestAssetDelivery(packName, action(code, data))
inline constexpr std::string_view RequestAssetDelivery = "[BaseSdk] RequestAssetDelivery 空实现!";
// GetAssetPath(packName)
inline constexpr std::string_view GetAssetPath = "[BaseSdk] GetAssetPath 空实现!";
// RemovePack(packName)
inline constexpr std::string_view RemovePack = "[BaseSdk] RemovePack 空实现!";
// CancelPack(packName)
inline constexpr std::string_view CancelPack = "[BaseSdk] CancelPack 空实现!";
// GetDeviceInfo(): the name of the platform's device-identifier property; the identifier
inline constexpr std::string_view GetDeviceInfo = "[BaseSdk] GetDeviceInfo GAID默认取{0}:{1}";
// GetSubsidyInfo(success, fail)
inline constexpr std::string_view GetSubsidyInfo = "[BaseSdk] GetSubsidyInfo 空实现!";
// GetSafeArea(): with it
inline constexpr std::string_view GetSafeArea = "[BaseSdk] GetSafeArea={0}";
// ShowRewardInters(sceneName, success, fail): sceneName
inline constexpr std::string_view ShowRewardInters = "[BaseSdk] ShowRewardInters 空实现！sceneName：{0} 触发失败回调";
// HasRewardInters()
inline constexpr std::string_view HasRewardInters = "[BaseSdk] HasRewardInters 默认返回:false";
// LoginGooglePlayGame(callback)
inline constexpr std::string_view LoginGooglePlayGame = "[BaseSdk] LoginGooglePlayGame 空实现 触发失败回调";
// LoadSnapshot(callback)
inline constexpr std::string_view LoadSnapshot = "[BaseSdk] LoadSnapshot 空实现 触发失败回调";
// SaveSnapshot(data, callback)
inline constexpr std::string_view SaveSnapshot = "[BaseSdk] SaveSnapshot 空实现 触发失败回调";
// SubmitScore(leaderboardId, score)
inline constexpr std::string_view SubmitScore = "[BaseSdk] SubmitScore 空实现";
// ShowLeaderboard(leaderboardId)
inline constexpr std::string_view ShowLeaderboard = "[BaseSdk] ShowLeaderboard 空实现";
// LoadCurrentPlayerLeaderboardScore(leaderboardId, span, leaderboardCollection, callback)
inline constexpr std::string_view LoadCurrentPlayerLeaderboardScore = "[BaseSdk] LoadCurrentPlayerLeaderboardScore 空实现";
// LoadTopScores(leaderboardId, span, leaderboardCollection, maxResults, forceReload, callback)
inline constexpr std::string_view LoadTopScores = "[BaseSdk] LoadTopScores 空实现";
// ShowAchievements()
inline constexpr std::string_view ShowAchievements = "[BaseSdk] ShowAchievements 空实现";
// UnlockAchievement(achievementId)
inline constexpr std::string_view UnlockAchievement = "[BaseSdk] UnlockAchievement 空实现";
// IncrementAchievement(achievementId, incrementValue)
inline constexpr std::string_view IncrementAchievement = "[BaseSdk] IncrementAchievement 空实现";
// IsRequirePushPermission()
inline constexpr std::string_view IsRequirePushPermission = "[BaseSdk] IsRequirePushPermission 空实现";
// OpenPush()
inline constexpr std::string_view OpenPush = "[BaseSdk] OpenPush 空实现";
// GetPushRewardMessage(key)
inline constexpr std::string_view GetPushRewardMessage = "[BaseSdk] GetPushRewardMessage 空实现";
// GetCrossList(type, count)
inline constexpr std::string_view GetCrossList = "[BaseSdk] GetCrossList 空实现";
// CrossAction(action, crossInfo, sceneId)
inline constexpr std::string_view CrossAction = "[BaseSdk] CrossAction 空实现";
// GetCrossRewardMessage(key)
inline constexpr std::string_view GetCrossRewardMessage = "[BaseSdk] GetCrossRewardMessage 空实现";
// IsAvailableNewVersion()
inline constexpr std::string_view IsAvailableNewVersion = "[BaseSdk] IsAvailableNewVersion 空实现";
// StartUpdateNewVersion()
inline constexpr std::string_view StartUpdateNewVersion = "[BaseSdk] StartUpdateNewVersion 空实现";
// RequestSubscribeMessage(tmplIds, success(map), fail(code, message))
inline constexpr std::string_view RequestSubscribeMessage = "[BaseSdk] RequestSubscribeMessage 空实现 tmplIds={0}";
// GetLaunchInfoForFeedDirectPlay()
inline constexpr std::string_view GetLaunchInfoForFeedDirectPlay = "[BaseSdk] GetLaunchInfoForFeedDirectPlay 空实现";
// ReportGameReadyForFeedDirectPlay(costTimeMs)
inline constexpr std::string_view ReportGameReadyForFeedDirectPlay = "[BaseSdk] ReportGameReadyForFeedDirectPlay 空实现";
// CheckSubscribeStatusForFeedDirectPlay(scene, isAllScene, success(bool), failed(code, message))
inline constexpr std::string_view CheckSubscribeStatusForFeedDirectPlay = "[BaseSdk] CheckSubscribeStatusForFeedDirectPlay 空实现";
// RequestSubscribeForFeedDirectPlay(scene, contentIds, isAllScene, success, failed)
inline constexpr std::string_view RequestSubscribeForFeedDirectPlay = "[BaseSdk] RequestSubscribeForFeedDirectPlay 空实现";
// SetInOutCallback(callback(text))
inline constexpr std::string_view SetInOutCallback = "[BaseSdk] SetInOutCallback 空实现";

}  // namespace Quenor::BaseSdkLines
