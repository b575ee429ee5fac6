/*
 * Answers the SDK's calls without an advertising, sharing or store service behind them. Most
 * methods trace a BaseSdkLines text through say() and then give a fixed reply: false, an empty
 * value, or a failure handed to the callback. Such callbacks run inside the call, before it
 * returns, so callers must be ready for them at that point. A smaller group does real work: HTTP
 * through a shared QelHttpClient, time and address through HttpApi, device facts through
 * SdkDevice, toasts, and quitting through the World. The client handle is the state these methods
 * share.
 */
#include "platform/BaseSdk.h"

#include "platform/BaseSdkLines.h"
#include "platform/CommonTool.h"
#include "platform/HttpApi.h"
#include "platform/QelHttpClient.h"
#include "platform/QuenorSdk.h"
#include "platform/SdkDevice.h"
#include "platform/SdkRedact.h"
#include "platform/ToastGUI.h"

#include "core/GameContext.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quenor {
namespace {

namespace line = BaseSdkLines;

// Writes a trace line when logging is on. The format text is checked against the argument types at
// compile time, so a placeholder in BaseSdkLines and the call that fills it must change together.
template <class... Args>
void say(fmt::format_string<Args...> text, Args&&... args) {
  // Skips the formatting when logging is off. The arguments are already evaluated by then, so an
  // argument such as items.ToJson() runs in either mode.
  if (!QuenorSdk::LOG_MODE) return;
  QuenorSdk::Log(fmt::format(text, std::forward<Args>(args)...));
}

// Spelled with a capital, unlike the true and false that fmt prints for a bool.
const char* boolText(bool value) { return value ? "True" : "False"; }

// One line of output with invalid UTF-8 replaced, because a strict dump would throw and a trace
// line must not stop the call.
std::string dump(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Tells a null list, shown as null, from an empty one, shown as []. Two values come out as
// [first,second]: out starts with one character, so the first value gets no comma before it.
std::string valuesJson(const std::vector<KVValue>* values) {
  if (!values) return "null";
  std::string out = "[";
  for (const KVValue& value : *values) {
    if (out.size() > 1) out += ',';
    out += ToJson(value);
  }
  return out + "]";
}

std::string textsJson(const std::vector<std::string>& texts) { return dump(nlohmann::ordered_json(texts)); }

// A missing map shows as null and an empty one as {}. The explicit object() is needed for that,
// since a default-made JSON value would also print as null.
std::string mapJson(const std::optional<BaseSdk::StringMap>& map) {
  if (!map) return "null";
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : *map) out[key] = value;
  return dump(out);
}

std::string pairText(glm::vec2 pair) { return fmt::format("({}, {})", pair.x, pair.y); }

// Two decimals each: 0, 44.5, 390 and 800 give "(x:0.00, y:44.50, width:390.00, height:800.00)".
std::string rectText(const SdkRect& rect) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}

// A callback has no text of its own, so the log shows just whether one was given.
const char* callbackText(const Action& action) { return action ? "Action" : "null"; }

// Runs the callback at once on the caller's stack and does nothing when it is unset, so the
// methods below can take an empty callback.
template <class F, class... Args>
void call(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

BaseSdk::~BaseSdk() = default;

// Finds or makes the client that HttpPost() and HttpGet() share. The stored handle is asked each
// time, and a new client is made when it yields nothing.
QelHttpClient* BaseSdk::GetQelHttpClient() {
  if (QelHttpClient* live = _httpClient.get()) return live;
  QelHttpClient* made = QelHttpClient::CreateInstance();
  // Nothing is stored on failure, so a later call tries again; the two HTTP methods turn the null
  // into a failure callback.
  if (!made) return nullptr;
  // Done once, when the client is made; a client found through the handle above returns before
  // this step.
  made->world().markPersistent(made->object());
  _httpClient = made;
  return made;
}

// --- start and sign-in ---------------------------------------------------------------------

void BaseSdk::LoginGoogle(Callback<const std::string&, const std::string&>, Action) { say(line::LoginGoogle); }
// Neither callback runs, so a start sequence must not wait for a sign-in result from here.
// LoginGoogle() above does the same.
void BaseSdk::Login(Action, Action) { say(line::Login); }

// --- rewarded video ------------------------------------------------------------------------

void BaseSdk::ShowVideo(const std::string& sceneName, Action, Action fail) {
  say(line::ShowVideo, sceneName);
  // The failure is reported before the call returns and the other Action is left alone, so no
  // reward path runs. This agrees with HasVideo(), which answers false.
  call(fail);
}
bool BaseSdk::HasVideo() {
  say(line::HasVideo);
  return false;
}
bool BaseSdk::IsClickTriggerVideo() {
  say(line::IsClickTriggerVideo);
  return false;
}

// --- interstitial --------------------------------------------------------------------------

bool BaseSdk::HasInters() {
  say(line::HasInters);
  return false;
}
void BaseSdk::ShowInters(const std::string& scene, Action onClose) {
  say(line::ShowInters1, scene);
  say(line::ShowInters2);
  // Closing is reported although HasInters() is false, so a caller that continues its flow in
  // onClose is not left waiting.
  call(onClose);
}
void BaseSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  say(line::ShowInterstitial1, sceneName);
  say(line::ShowInterstitial2);
  say(line::ShowInterstitial3);
  // The order matters to a caller that pauses in onShow and resumes in onClose: both run here, one
  // after the other, so it ends up resumed.
  call(onShow);
  call(onClose);
}

// --- banner, native ------------------------------------------------------------------------

void BaseSdk::ShowBanner(BannerType bannerType) { say(line::ShowBanner, EnumName(bannerType)); }
void BaseSdk::HideBanner() { say(line::HideBanner); }
bool BaseSdk::HasBigNative() {
  say(line::HasBigNative);
  return false;
}
void BaseSdk::HideBigNative() { say(line::HideBigNative); }
void BaseSdk::ShowBigNative(const std::string& scene) { say(line::ShowBigNative, scene); }
bool BaseSdk::HasNative() {
  say(line::HasNative);
  return false;
}
void BaseSdk::ShowNativeAd(const std::string& scene) { say(line::ShowNativeAd, scene); }
// Reports the close at once, as ShowInters() does; the overload without a callback just logs.
void BaseSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  say(line::ShowNativeAd_2, scene, callbackText(onClose));
  call(onClose);
}
void BaseSdk::HideNative() { say(line::HideNative); }

// --- float icon, template, native icons, block, patch --------------------------------------

void BaseSdk::ShowFloatIconAd(float posX, float posY) { say(line::ShowFloatIconAd, posX, posY); }
void BaseSdk::HideFloatIcon() { say(line::HideFloatIcon); }
// Answers no, as do the other flag methods of this group, so a caller that asks first does not
// reach the Show methods, which draw nothing.
bool BaseSdk::GetTemplateAdFlag() {
  say(line::GetTemplateAdFlag);
  return false;
}
void BaseSdk::ShowTemplateAd(const std::string& scene) { say(line::ShowTemplateAd, scene); }
void BaseSdk::HideTemplateAd() { say(line::HideTemplateAd); }
bool BaseSdk::GetNativeIconFlag() {
  say(line::GetNativeIconFlag);
  return false;
}
void BaseSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) { say(line::ShowNativeIcon, scene, spx, spy); }
void BaseSdk::HideNativeIcon() { say(line::HideNativeIcon); }
bool BaseSdk::GetNativeIcon2Flag() {
  say(line::GetNativeIcon2Flag);
  return false;
}
void BaseSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
  say(line::ShowNativeIcon2, scene, spx, spy);
}
void BaseSdk::HideNativeIcon2() { say(line::HideNativeIcon2); }
bool BaseSdk::GetBlockFlag() {
  say(line::GetBlockFlag);
  return false;
}
void BaseSdk::ShowBlock(const std::string& scene) { say(line::ShowBlock, scene); }
void BaseSdk::HideBlock() { say(line::HideBlock); }
bool BaseSdk::GetPatchAdFlag() {
  say(line::GetPatchAdFlag);
  return false;
}
// Position and size are logged as given, with no range check or clamping.
void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize) {
  say(line::ShowPatchAd, scene, EnumName(type), xNormalize, yNormalize, widthNormalize, heightNormalize);
}
void BaseSdk::HidePatchAd() { say(line::HidePatchAd); }

// --- exit ----------------------------------------------------------------------------------

bool BaseSdk::IsSupportExitRetention() {
  say(line::IsSupportExitRetention);
  return false;
}
void BaseSdk::PopUpExitRetention() { say(line::PopUpExitRetention); }
// The one question here with a fixed yes, because Exit() below does act on the request.
bool BaseSdk::HasExit() {
  say(line::HasExit);
  return true;
}
void BaseSdk::Exit() {
  say(line::Exit, "World.requestQuit");
  // Asks the world to quit with code 0 and does not end the process here. Without a world there is
  // nothing to ask, and the call ends after its log line.
  if (engine::World* world = core::GameContext::world()) world->requestQuit(0);
}

// --- channel, review, store ----------------------------------------------------------------

ChannelName BaseSdk::GetChannelName() {
  say(line::GetChannelName);
  // A fixed value, not derived from the channel in AppConfig.
  return ChannelName::Unknown;
}
bool BaseSdk::HasGameCounsel() {
  say(line::HasGameCounsel);
  return false;
}
void BaseSdk::OpenReview() { say(line::OpenReview); }
void BaseSdk::OpenNativeReview() { say(line::OpenNativeReview); }
void BaseSdk::OpenStore(const std::string&) { say(line::OpenStore); }

// --- device and user -----------------------------------------------------------------------

std::optional<std::string> BaseSdk::GetNetWorkCountryIso() {
  say(line::GetNetWorkCountryIso);
  // The optional holds the word "unknown", so has_value() alone does not tell a real country code
  // from this reply.
  return "unknown";
}
DeviceType BaseSdk::GetDeviceType() {
  // Desktop keeps this starting value. The switch has no default, which lets a compiler warn when
  // a Platform value has no case.
  DeviceType type = DeviceType::UnKnown;
  switch (SdkDevice::CurrentPlatform()) {
    case SdkDevice::Platform::IPhone: type = DeviceType::Ios; break;
    case SdkDevice::Platform::Android: type = DeviceType::Android; break;
    case SdkDevice::Platform::Desktop: break;
  }
  say(line::GetDeviceType, EnumName(type));
  return type;
}
NetworkType BaseSdk::GetNetworkType() {
  // Offline is the one state told apart, and it returns before the log line. When a connection
  // exists its kind is not determined, so callers should test against NO and not wait for a
  // particular type.
  if (!SdkDevice::InternetReachable()) return NetworkType::NO;
  say(line::GetNetworkType, EnumName(NetworkType::UnKnown));
  return NetworkType::UnKnown;
}
// The device identifier serves as the user id; GetSdkUID() and GetDeviceUniqueID() take theirs
// from the same source. It therefore names a device, not an account signed in on it.
std::optional<std::string> BaseSdk::GetSDKUserID() {
  std::string id = SdkDevice::UniqueIdentifier();
  say(line::GetSDKUserID, id);
  return id;
}
std::optional<std::string> BaseSdk::GetSdkUID() {
  std::string id = SdkDevice::UniqueIdentifier();
  say(line::GetSdkUID, id);
  return id;
}
std::optional<std::string> BaseSdk::GetSDKUserPicUrl() {
  say(line::GetSDKUserPicUrl);
  // The optional is set, unlike std::nullopt, so callers must look at the text as well.
  return std::string();
}
std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
  std::string id = SdkDevice::UniqueIdentifier();
  say(line::GetDeviceUniqueID, id);
  return id;
}
glm::vec2 BaseSdk::GetMiniGameScreenSize() {
  const glm::vec2 size = SdkDevice::ScreenSize();
  say(line::GetMiniGameScreenSize, pairText(size));
  return size;
}

// --- screen recording ----------------------------------------------------------------------

bool BaseSdk::CanRecord() {
  say(line::CanRecord);
  return false;
}
// Recording is refused throughout this group: starting and stopping answer false, the duration is
// 0.0 and sharing fails.
bool BaseSdk::StartRecord() {
  say(line::StartRecord);
  return false;
}
bool BaseSdk::StopRecord() {
  say(line::StopRecord);
  return false;
}
double BaseSdk::GetRecordDuration() {
  say(line::GetRecordDuration);
  return 0.0;
}
bool BaseSdk::CanShareRecord() {
  say(line::CanShareRecord);
  return false;
}
void BaseSdk::ShareRecord(Action, FailText fail, Action, const std::string& title, const std::vector<std::string>& topics) {
  say(line::ShareRecord, title, textsJson(topics));
  // Just fail is answered; the two other Actions stay uncalled. Title and topics go no further
  // than the log.
  call(fail, std::string("no support"));
}
void BaseSdk::ClearRecord() { say(line::ClearRecord); }

// --- customer service, shortcut, common use ------------------------------------------------

void BaseSdk::OpenCustomerServiceConversation(Action, Action fail) {
  say(line::OpenCustomerServiceConversation);
  // Fails at once, matching the false from HasCustomerServiceConversation(). The customer service,
  // shortcut and common use pairs below follow the same pattern of a refusing query and a failing
  // action.
  call(fail);
}
bool BaseSdk::HasCustomerServiceConversation() {
  say(line::HasCustomerServiceConversation);
  return false;
}
void BaseSdk::OpenCustomerService(Action, Action fail) {
  say(line::OpenCustomerService);
  call(fail);
}
bool BaseSdk::HasCustomerService() {
  say(line::HasCustomerService);
  return false;
}
bool BaseSdk::IsSupportShortcut() {
  say(line::IsSupportShortcut);
  return false;
}
void BaseSdk::CreateShortcut(Action, Action fail) {
  say(line::CreateShortcut);
  call(fail);
}
bool BaseSdk::IsSupportCommonUse() {
  say(line::IsSupportCommonUse);
  return false;
}
void BaseSdk::AddCommonUse(Action, Action fail) {
  say(line::AddCommonUse);
  call(fail);
}

// --- analytics -----------------------------------------------------------------------------

void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
  // Shares its format text with the int and float versions, so the placeholder for the value has
  // to suit both texts and integers.
  say(line::DotEvent, eventName, field, value, EnumName(level));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
  say(line::DotEvent, eventName, field, value, EnumName(level));
}
void BaseSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
  // Goes through KVValue so that the float is written in the form that type gives it, and not in
  // fmt's own.
  say(line::DotEvent, eventName, field, ToText(MakeKVValue(value)), EnumName(level));
}
void BaseSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<KVValue>* keyValues) {
  // keyValues may be null; valuesJson() then writes null in place of a list.
  say(line::DoEventMultipleWithLevel, eventName, EnumName(level), valuesJson(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const std::vector<KVValue>* keyValues) {
  say(line::DoEventMultiple, eventName, valuesJson(keyValues));
}
void BaseSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
  say(line::DoEventMultiple_2, eventName, items.ToJson(), EnumName(level));
}
// Properties are logged and not stored, so nothing set here can be read back later.
void BaseSdk::SetUserProperty(const std::vector<KVValue>* data) { say(line::SetUserProperty, valuesJson(data)); }
void BaseSdk::SetUserProperty(const KVItems& items) { say(line::SetUserProperty_2, items.ToJson()); }
void BaseSdk::TrackUserProperty(const KVItems& items) { say(line::TrackUserProperty, items.ToJson()); }
void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
  say(line::Track, eventName, items.ToJson(), EnumName(level));
}
void BaseSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
  say(line::TrackSpecial, EnumName(eventName), items.ToJson(), EnumName(level));
}

// --- sharing, club, share tasks, ranking ---------------------------------------------------

void BaseSdk::Share(const std::optional<StringMap>& dictionary, Action, Callback<int, const std::string&> fail) {
  say(line::Share, mapJson(dictionary));
  // Code -1 comes with a message saying that sharing is not supported.
  call(fail, -1, std::string("不支持分享"));
}
void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::optional<std::string>& imageUrlId,
                       Callback<bool>) {
  // A missing imageUrlId and an empty one look the same in the log. The bool callback is not run.
  say(line::ShareApp, title, imageUrl, imageUrlId.value_or(""));
}
void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl,
                            const std::optional<std::string>& imageUrlId) {
  say(line::SetShareStyle, title, imageUrl, imageUrlId.value_or(""));
}
void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                const std::optional<std::string>& imageUrlId, const std::string& query, Action) {
  say(line::ShareAppWithQuery, title, imageUrl, imageUrlId.value_or(""), query);
}
void BaseSdk::ShareAppWithTask(const std::string&, const std::string&, const std::optional<std::string>&,
                               const std::string&, const std::string&, Action) {
  // None of the arguments are logged and the Action does not run, so the share is not reported as
  // done.
  say(line::ShareAppWithTask);
}
std::shared_ptr<IWXGameClubBtn> BaseSdk::CreateWXGameClubButton(float left, float top, float width, float height,
                                                                const std::string& imageUrl) {
  say(line::CreateWXGameClubButton, left, top, width, height, imageUrl);
  // Each call makes a new button object and the result is not null, so a caller can use it without
  // a check. The rectangle and image go to the log and not to the button.
  return std::make_shared<SimpleWXGameClubBtn>();
}
void BaseSdk::GetWxGameClubData(const ClubDataRequest&, Callback<const std::optional<std::vector<GameClubDataByType>>&>,
                                FailText fail) {
  say(line::GetWxGameClubData);
  call(fail, std::string("no support"));
}
void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::optional<std::string>& ext,
                              Action, FailText fail) {
  say(line::UploadShareTask, taskId, fromUid, ext.value_or(""));
  // The wording varies between methods, here "not support" and elsewhere "no support", so a caller
  // should take the call of fail as the refusal and not compare the text.
  call(fail, std::string("not support"));
}
void BaseSdk::GetShareTaskDetail(const std::string& taskId, Callback<const std::vector<ShareTaskDetailInfo>&>,
                                 FailText fail) {
  say(line::GetShareTaskDetail, taskId);
  call(fail, std::string("not support"));
}
void BaseSdk::GetRankData(const RankData&, Callback<const std::vector<RankResponseInfo>&>, FailText fail) {
  say(line::GetRankData);
  call(fail, std::string("no support"));
}
void BaseSdk::UploadUserRankData(const UpScore&, Action, FailText fail) {
  say(line::UploadUserRankData);
  call(fail, std::string("no support"));
}

// --- remote configuration ------------------------------------------------------------------

void BaseSdk::RequestRemoteConfig(Callback<const std::string&> complete) {
  say(line::RequestRemoteConfig);
  // Completes at once with an empty text, which keeps the caller from waiting. An empty text is
  // not valid JSON, so a caller that parses the configuration must check for it first.
  call(complete, std::string());
}

// --- HTTP and toast ------------------------------------------------------------------------

void BaseSdk::HttpPost(const std::string& url, const std::string& data, Callback<const HttpPostSuccessResult&> success,
                       FailText fail, const HttpHeaderMap& header, int timeOut) {
  // The log gets what SdkRedact makes of the body and headers; the request below uses the
  // originals.
  say(line::HttpPost, url, SdkRedact::Body(data), SdkRedact::Headers(header));
  if (QelHttpClient* client = GetQelHttpClient()) {
    // The callbacks are moved in this branch alone, so fail is still intact for the other one.
    client->Post(url, data, std::move(success), std::move(fail), header, timeOut);
  } else {
    // Without a client the request could not be sent; the caller hears of it inside this call, not
    // later.
    call(fail, std::string("no World for the HTTP client"));
  }
}
void BaseSdk::HttpGet(const std::string& url, Callback<const HttpGetSuccessResult&> success, FailText fail,
                      const HttpHeaderMap& header, int timeOut) {
  say(line::HttpGet, url, SdkRedact::Headers(header));
  if (QelHttpClient* client = GetQelHttpClient()) {
    client->Get(url, std::move(success), std::move(fail), header, timeOut);
  } else {
    call(fail, std::string("no World for the HTTP client"));
  }
}
int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
  say(line::ShowToast, text, duration);
  ToastGUI* toast = ToastGUI::Instance();
  // Returns the toast's own result, or 0 when there is no ToastGUI to show it. The unnamed bool
  // has no effect here.
  return toast ? toast->ShowToast(text, duration) : 0;
}

// --- cloud archive -------------------------------------------------------------------------

void BaseSdk::CloudArchive_Initialize(Action success, FailText) {
  say(line::CloudArchive_Initialize);
  // Succeeds so that a start sequence can go on, though reading keys or data afterwards fails.
  // Success here says nothing about whether an archive exists.
  call(success);
}
void BaseSdk::CloudArchive_GetKeys(Callback<const CloudArchiveGetKeysResult&>, FailText fail) {
  say(line::CloudArchive_GetKeys);
  call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_GetData(const std::string& key, Callback<const CloudArchiveGetDateResult&>, FailText fail) {
  say(line::CloudArchive_GetData, key);
  call(fail, std::string("no support"));
}
void BaseSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
  // There is no callback to report through: the content is logged and not kept, so a later
  // CloudArchive_GetData() for the same key still fails.
  say(line::CloudArchive_SetData, key, version, content);
}
void BaseSdk::CloudArchive_UploadSync() { say(line::CloudArchive_UploadSync); }

// --- region, server time, address ----------------------------------------------------------

bool BaseSdk::IsSeaApp() {
  const bool flag = CommonTool::IsSeaApp();
  say(line::IsSeaApp, boolText(flag));
  return flag;
}
void BaseSdk::GetNTP(Callback<std::int64_t> success, FailText fail) {
  say(line::GetNTP);
  HttpApi::GetNTP(std::move(success), std::move(fail));
}
void BaseSdk::GetIp(Callback<const std::string&> success, FailText fail) {
  say(line::GetIp);
  // success is moved into the wrapper, which keeps it alive for as long as HttpApi holds the
  // wrapper.
  HttpApi::GetIp(
      [success = std::move(success)](const std::string& address) {
        call(success, address.empty() ? std::string("127.0.0.1") : address);
      },
      std::move(fail));
}

// --- more games, sidebar -------------------------------------------------------------------

bool BaseSdk::HasMoreGame() {
  say(line::HasMoreGame);
  return false;
}
void BaseSdk::OpenMoreGame() { say(line::OpenMoreGame); }
bool BaseSdk::GetSpecialGameSwitch() {
  say(line::GetSpecialGameSwitch);
  return false;
}
bool BaseSdk::IsEnterFromSidebar() {
  say(line::IsEnterFromSidebar);
  return false;
}
// A caller that asks first sees no sidebar; one that navigates anyway gets fail from
// NavigateToSidebar().
bool BaseSdk::IsSupportSidebar() {
  say(line::IsSupportSidebar);
  return false;
}
void BaseSdk::NavigateToSidebar(Action, FailText fail) {
  say(line::NavigateToSidebar);
  call(fail, std::string("not support"));
}

// --- packaged assets -----------------------------------------------------------------------

std::vector<std::string> BaseSdk::GetAAAndroidBundleFiles() { return BundleFilesOf(GetAndroidAssetsFiles("aa/Android")); }
// Reduces a listing to distinct bundle file names in order of first appearance. For example
// "aa/Android/x.bundle", "catalog.json", "old/x.bundle" and "y.bundle" give "x.bundle" and
// "y.bundle".
std::vector<std::string> BaseSdk::BundleFilesOf(const std::vector<std::string>& listing) {
  std::vector<std::string> bundles;
  for (const std::string& entry : listing) {
    // Either separator ends a folder part, and with none the entry is already a name. An entry
    // that ends in a separator leaves an empty name, which the suffix test drops.
    const size_t slash = entry.find_last_of("/\\");
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    if (!name.ends_with(".bundle")) continue;
    // Equal names from different folders collapse into the first. The move comes after the search,
    // since a moved-from name could no longer be compared.
    if (std::find(bundles.begin(), bundles.end(), name) == bundles.end()) bundles.push_back(std::move(name));
  }
  return bundles;
}
// Passes the folder on unchanged and writes no trace line.
std::vector<std::string> BaseSdk::GetAndroidAssetsFiles(const std::string& dir) { return SdkDevice::PackagedAssets(dir); }

// --- privacy, settings, vibration ----------------------------------------------------------

void BaseSdk::ShowPrivacy() { say(line::ShowPrivacy); }
// A fixed answer, not worked out from the device's locale or address.
bool BaseSdk::IsEURegion() {
  say(line::IsEURegion);
  return false;
}
void BaseSdk::GetGameJson(const std::string&, Callback<const std::string&>) { say(line::GetGameJson); }
bool BaseSdk::IsSupportPrivacyBtn() {
  say(line::IsSupportPrivacyBtn);
  return false;
}
void BaseSdk::OpenWifiSettings() { say(line::OpenWifiSettings); }
void BaseSdk::OpenPhoneSettings() { say(line::OpenPhoneSettings); }
void BaseSdk::PhoneVibrate(const std::string&) { say(line::PhoneVibrate); }
void BaseSdk::GetFeatureWhitelist(Callback<const std::string&>, Action fail) {
  say(line::GetFeatureWhitelist);
  // Fails through an Action without arguments, so the caller gets no reason with it.
  call(fail);
}

// --- social rank list ----------------------------------------------------------------------

void BaseSdk::SetImRankData(const ImRankData&, Callback<bool, const std::string&> action) {
  say(line::SetImRankData);
  // One callback serves both outcomes: the bool comes first and is false here, followed by a
  // message that the method is an empty implementation. ShowImRankList() replies in the same way.
  call(action, false, std::string("SetImRankData 空实现!"));
}
void BaseSdk::ShowImRankList(const ImRankListInfo&, Callback<bool, const std::string&> action) {
  say(line::ShowImRankList);
  call(action, false, std::string("ShowImRankList 空实现!"));
}

// --- asset delivery ------------------------------------------------------------------------

void BaseSdk::RequestAssetDelivery(const std::string&, Callback<const std::string&, const std::string&> action) {
  say(line::RequestAssetDelivery);
  // Both strings are empty, and GetAssetPath() below answers the same, so a caller must check for
  // an empty path before opening anything.
  call(action, std::string(), std::string());
}
std::string BaseSdk::GetAssetPath(const std::string&) {
  say(line::GetAssetPath);
  return {};
}
void BaseSdk::RemovePack(const std::string&) { say(line::RemovePack); }
void BaseSdk::CancelPack(const std::string&) { say(line::CancelPack); }

// --- device information, subsidy, safe area ------------------------------------------------

std::optional<DeviceInfo> BaseSdk::GetDeviceInfo() {
  const std::string id = SdkDevice::UniqueIdentifier();
  say(line::GetDeviceInfo, "SdkDevice.UniqueIdentifier", id);
  DeviceInfo info;
  // The two members differ just in case; both get the same id, so readers of either one see it.
  // Anything else in the structure keeps its default.
  info.GAID = id;
  info.gaid = id;
  return info;
}
void BaseSdk::GetSubsidyInfo(Callback<const SubsidyInfoResult&>, FailText fail) {
  say(line::GetSubsidyInfo);
  call(fail, std::string("not support"));
}
SdkRect BaseSdk::GetSafeArea() {
  const SdkRect area = SdkDevice::SafeArea();
  // The log rounds to two decimals; the returned rectangle is not rounded.
  say(line::GetSafeArea, rectText(area));
  return area;
}

// --- reward interstitial -------------------------------------------------------------------

void BaseSdk::ShowRewardInters(const std::string& sceneName, Action, Action fail) {
  say(line::ShowRewardInters, sceneName);
  // Refuses inside the call as ShowVideo() does, in line with the false from HasRewardInters().
  call(fail);
}
bool BaseSdk::HasRewardInters() {
  say(line::HasRewardInters);
  return false;
}

// --- Play Games ----------------------------------------------------------------------------

void BaseSdk::LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback) {
  say(line::LoginGooglePlayGame);
  LoginGooglePlayGameResult result;
  // Success and failure share this one callback, so the code tells them apart: LoginNot with a
  // message means that no sign-in took place. LoadSnapshot() and SaveSnapshot() answer in the same
  // way.
  result.code = GooglePlayGameCode::LoginNot;
  result.failMsg = "login no pass";
  call(callback, result);
}
void BaseSdk::LoadSnapshot(Callback<const LoadSnapshotResult&> callback) {
  say(line::LoadSnapshot);
  LoadSnapshotResult result;
  result.code = GooglePlayGameCode::LoginNot;
  result.failMsg = "login no pass";
  call(callback, result);
}
void BaseSdk::SaveSnapshot(const std::string&, Callback<const SaveSnapshotResult&> callback) {
  say(line::SaveSnapshot);
  SaveSnapshotResult result;
  result.code = GooglePlayGameCode::LoginNot;
  result.failMsg = "login no pass";
  call(callback, result);
}
void BaseSdk::SubmitScore(const std::string&, std::int64_t) { say(line::SubmitScore); }
void BaseSdk::ShowLeaderboard(const std::string&) { say(line::ShowLeaderboard); }
// The callback does not run, here or in LoadTopScores(), so a view that waits for scores needs its
// own way to go on.
void BaseSdk::LoadCurrentPlayerLeaderboardScore(const std::string&, LeaderboardTimeSpan, LeaderboardCollection,
                                                Callback<const CurrentPlayerLeaderboardScoreLoadResult&>) {
  say(line::LoadCurrentPlayerLeaderboardScore);
}
void BaseSdk::LoadTopScores(const std::string&, LeaderboardTimeSpan, LeaderboardCollection, int, bool,
                            Callback<const TopScoresLoadResult&>) {
  say(line::LoadTopScores);
}
void BaseSdk::ShowAchievements() { say(line::ShowAchievements); }
void BaseSdk::UnlockAchievement(const std::string&) { say(line::UnlockAchievement); }
void BaseSdk::IncrementAchievement(const std::string&, int) { say(line::IncrementAchievement); }

// --- push, cross promotion, new version ----------------------------------------------------

bool BaseSdk::IsRequirePushPermission() {
  say(line::IsRequirePushPermission);
  return false;
}
void BaseSdk::OpenPush() { say(line::OpenPush); }
std::string BaseSdk::GetPushRewardMessage(const std::string&) {
  say(line::GetPushRewardMessage);
  return {};
}
// Gives an empty list and no failure, so a loop over the result runs zero times.
std::vector<CrossInfo> BaseSdk::GetCrossList(const std::string&, int) {
  say(line::GetCrossList);
  return {};
}
void BaseSdk::CrossAction(CrossActionType, const CrossInfo&, const std::string&) { say(line::CrossAction); }
std::string BaseSdk::GetCrossRewardMessage(const std::string&) {
  say(line::GetCrossRewardMessage);
  return {};
}
bool BaseSdk::IsAvailableNewVersion() {
  say(line::IsAvailableNewVersion);
  return false;
}
// Does nothing beyond its log line, in keeping with IsAvailableNewVersion(), which offers no
// version to update to.
void BaseSdk::StartUpdateNewVersion() { say(line::StartUpdateNewVersion); }

// --- subscription messages, feed play ------------------------------------------------------

void BaseSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds, Callback<const StringMap&>,
                                      Callback<int, const std::string&>) {
  // The template ids are logged and neither callback runs, so the caller learns of neither consent
  // nor refusal.
  say(line::RequestSubscribeMessage, textsJson(tmplIds));
}
std::optional<FeedDirectPlayInfo> BaseSdk::GetLaunchInfoForFeedDirectPlay() {
  say(line::GetLaunchInfoForFeedDirectPlay);
  // A caller has to test the optional before reading launch details from it.
  return std::nullopt;
}
void BaseSdk::ReportGameReadyForFeedDirectPlay(std::int64_t) { say(line::ReportGameReadyForFeedDirectPlay); }
void BaseSdk::CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene, bool, Callback<bool>,
                                                    Callback<int, const std::string&>) {
  // No status is reported through either callback, and RequestSubscribeForFeedDirectPlay() below
  // stays silent in the same way.
  say(line::CheckSubscribeStatusForFeedDirectPlay);
}
void BaseSdk::RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene, const std::vector<std::string>&, bool,
                                                Action, Callback<int, const std::string&>) {
  say(line::RequestSubscribeForFeedDirectPlay);
}

// --- return to the app ---------------------------------------------------------------------

void BaseSdk::SetInOutCallback(Callback<const std::string&>) { say(line::SetInOutCallback); }

}  // namespace Quenor
