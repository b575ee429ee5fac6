// The facade's operations: each forwards to the channel object, with the family's default
// when there is none, and keeps host failures from leaving the facade.
#include "platform/QuenorSdk.h"

#include "platform/CommonTool.h"
#include "platform/HttpApi.h"
#include "platform/LocalHostCloudArchiveServer.h"
#include "platform/QelHttpClient.h"
#include "platform/SdkDevice.h"
#include "platform/ToastGUI.h"

#include "engine/host/HostBridge.h"
#include "engine/scene/World.h"

#include <exception>
#include <type_traits>

namespace Quenor {
namespace {

// Channel name shared by the log calls in this code, so the facade's lines can be filtered
// together.
constexpr std::string_view kChannel = "sdk";

// Runs `run` and hands back its result, or `fallback` when a std::exception escapes. The return
// type is that of `fallback`, so the result of `run` has to convert to it. The fallback is a
// by-value argument: it is computed before `run` starts, even when the call then succeeds.
template <class F>
auto guarded(std::string_view op, auto fallback, F&& run) -> decltype(fallback) {
  // The guard covers what happens before `run` returns. An exception from a callback that the
  // channel runs inside the call and does not catch itself also ends up here, while one that runs
  // later is outside this try block.
  try {
    return run();
  } catch (const std::exception& error) {
    // The operation name is the one link from this line back to the facade method, so the text
    // passed as `op` should match the method's name.
    engine::log::error(kChannel, "[QuenorSdk] {} failed: {}", op, error.what());
    return fallback;
  }
}

// Counterpart of guarded for calls without a result: a std::exception is logged and swallowed, and
// the caller goes on as if the call had returned. It gets no sign of the failure beyond the log
// line.
template <class F>
void guardedVoid(std::string_view op, F&& run) {
  try {
    run();
  } catch (const std::exception& error) {
    engine::log::error(kChannel, "[QuenorSdk] {} failed: {}", op, error.what());
  }
}

// Reports the missing channel for the SDK_REQUIRE macros. It does not leave the calling method;
// the macro does that right after, with the fallback where there is a result to give.
void noChannel(std::string_view op) {
  engine::log::error(kChannel, "[QuenorSdk] {} needs the channel object, which is not there yet; ignored", op);
}

// Replaces a missing id with the device's own. Just the empty optional counts as missing: nullopt
// gives the device identifier, while an optional that holds "" is returned as "".
std::string orDevice(const std::optional<std::string>& id) { return id ? *id : SdkDevice::UniqueIdentifier(); }

}  // namespace

// Forwards `call` (an expression on `s`, the channel) or answers `fallback` without a channel.
#define SDK_FORWARD(op, fallback, call)                                     \
  do {                                                                      \
    BaseSdk* s = sdk();                                                     \
    if (!s) return fallback;                                                \
    return guarded(op, fallback, [&]() -> decltype(fallback) { return call; }); \
  } while (false)
// Stays silent without a channel and then falls through to the code after the macro. `call` must
// use the name `s`, which exists only inside the macro. Commas in `call` are fine inside
// parentheses, but a bare comma, as in a template argument list, would split the macro argument.
// The do-while wrapper makes the expansion one statement, so it works with a trailing semicolon.
#define SDK_FORWARD_VOID(op, call)      \
  do {                                  \
    if (BaseSdk* s = sdk()) {           \
      guardedVoid(op, [&] { call; });   \
    }                                   \
  } while (false)
// For the operations that need the channel: an error line without one.
#define SDK_REQUIRE(op, fallback, call) \
  do {                                  \
    BaseSdk* s = sdk();                 \
    if (!s) {                           \
      noChannel(op);                    \
      return fallback;                  \
    }                                   \
    return guarded(op, fallback, [&]() -> decltype(fallback) { return call; }); \
  } while (false)
// Unlike SDK_FORWARD_VOID, this one returns from the enclosing method when there is no channel, so
// statements placed after it would be skipped. With a channel, control does continue past it,
// whether the call succeeded or its std::exception was logged.
#define SDK_REQUIRE_VOID(op, call)     \
  do {                                 \
    BaseSdk* s = sdk();                \
    if (!s) {                          \
      noChannel(op);                   \
      return;                          \
    }                                  \
    guardedVoid(op, [&] { call; });    \
  } while (false)

// --- start and sign-in ---------------------------------------------------------------------

void QuenorSdk::InitSdk(Action success, Action fail) { SDK_FORWARD_VOID("InitSdk", s->InitSdk(success, fail)); }
// Without a channel neither callback runs and nothing is logged, which is the rule for the methods
// here that use SDK_FORWARD_VOID and add no check of their own.
void QuenorSdk::LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail) {
  SDK_FORWARD_VOID("LoginGoogle", s->LoginGoogle(success, fail));
}
void QuenorSdk::Login(Action success, Action fail) { SDK_FORWARD_VOID("Login", s->Login(success, fail)); }

// --- rewarded video ------------------------------------------------------------------------

void QuenorSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
  // The callbacks are kept on the instance as well as passed to the channel, because
  // OnRewardVideoCallBack gets just a bool and has to look them up. Storing comes first, so a
  // report that arrives during the channel call finds this video's callbacks and not those of the
  // previous one.
  if (QuenorSdk* self = Instance()) {
    self->_videoSuccess = success;
    self->_videoFail = fail;
  }
  // Storing and forwarding are independent: without a channel the callbacks are still replaced,
  // but no video is requested and neither of them is run here.
  SDK_FORWARD_VOID("ShowVideo", s->ShowVideo(sceneName, success, fail));
}
bool QuenorSdk::GetVideoFlag() { SDK_FORWARD("GetVideoFlag", false, s->HasVideo()); }
// Older name for the same channel query as GetVideoFlag. Each call writes an info line that points
// to the newer name, so calling it in a loop fills the log.
bool QuenorSdk::HasVideo() {
  engine::log::info(kChannel, "[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
  SDK_FORWARD("HasVideo", false, s->HasVideo());
}
bool QuenorSdk::IsClickTriggerVideo() { SDK_FORWARD("IsClickTriggerVideo", false, s->IsClickTriggerVideo()); }
// Entry point for a result reported from outside: it turns the bool into one of the two stored
// callbacks. true also raises OnVideoRewardSuccessEvent, and false raises no event.
void QuenorSdk::OnRewardVideoCallBack(bool success) {
  if (success) {
    InvokeVideoSuccess();
  } else {
    InvokeVideoFail();
  }
}
void QuenorSdk::InvokeVideoSuccess() {
  // The check covers both a missing instance and an empty callback, for instance after a ShowVideo
  // that was given none.
  if (QuenorSdk* self = Instance(); self && self->_videoSuccess) {
    // Calls a copy, because the callback may itself start another video. ShowVideo would then
    // assign to _videoSuccess while that very function object is running, and its captured state
    // could be destroyed under it.
    const Action callback = self->_videoSuccess;
    callback();
  }
  // Raised after the callback, and also when no callback was stored or there is no instance, so
  // listeners do not depend on who requested the video.
  OnVideoRewardSuccessEvent.Invoke();
}
void QuenorSdk::InvokeVideoFail() {
  if (QuenorSdk* self = Instance(); self && self->_videoFail) {
    // Same reason for the copy as on the success path: a failure callback that retries with
    // ShowVideo overwrites _videoFail while it runs.
    const Action callback = self->_videoFail;
    callback();
  }
}

// --- interstitial --------------------------------------------------------------------------

bool QuenorSdk::GetIntersFlag() { SDK_FORWARD("GetIntersFlag", false, s->HasInters()); }
// Asks the same channel method as GetIntersFlag and adds an info line on each call that names the
// replacement.
bool QuenorSdk::HasInters() {
  engine::log::info(kChannel, "[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
  SDK_FORWARD("HasInters", false, s->HasInters());
}
void QuenorSdk::ShowInters(const std::string& sceneName, Action onClose) {
  if (QuenorSdk* self = Instance()) {
    // This variant has no show callback, so the one left by an earlier ShowInterstitial is
    // cleared. Otherwise it would remain paired with the close callback of a different ad.
    self->_interOnShow = nullptr;
    self->_intersClose = onClose;
  }
  SDK_FORWARD_VOID("ShowInters", s->ShowInters(sceneName, onClose));
}
void QuenorSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  if (QuenorSdk* self = Instance()) {
    // Both callbacks are replaced together, even by empty ones, so the pair belongs to the latest
    // request. As with ShowVideo, this happens before the channel is called.
    self->_interOnShow = onShow;
    self->_intersClose = onClose;
  }
  SDK_FORWARD_VOID("ShowInterstitial", s->ShowInterstitial(sceneName, onShow, onClose));
}
// Handles a single code, the closing of an interstitial; other codes return without effect and
// without a log line. The data string is not used.
void QuenorSdk::OnExtraCallBack(int code, const std::string& /*data*/) {
  if (code != static_cast<int>(CallBackCode::IntersOnClose)) return;
  if (QuenorSdk* self = Instance(); self && self->_intersClose) {
    // Copied before the call, since a close callback that opens the next interstitial would
    // replace _intersClose while it is running.
    const Action callback = self->_intersClose;
    callback();
  }
}

// --- banner, native, big native ------------------------------------------------------------

void QuenorSdk::ShowBanner(BannerType bannerType) { SDK_FORWARD_VOID("ShowBanner", s->ShowBanner(bannerType)); }
void QuenorSdk::HideBanner() { SDK_FORWARD_VOID("HideBanner", s->HideBanner()); }
bool QuenorSdk::GetNativeFlag() { SDK_FORWARD("GetNativeFlag", false, s->HasNative()); }
void QuenorSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  // An empty callback selects the channel's overload without one, so a channel that overrides the
  // two separately sees which form the game used. The facade does not pass an empty function on.
  if (onClose) {
    SDK_FORWARD_VOID("ShowNativeAd", s->ShowNativeAd(scene, onClose));
  } else {
    SDK_FORWARD_VOID("ShowNativeAd", s->ShowNativeAd(scene));
  }
}
void QuenorSdk::HideNative() { SDK_FORWARD_VOID("HideNative", s->HideNative()); }
bool QuenorSdk::GetBigNativeFlag() { SDK_FORWARD("GetBigNativeFlag", false, s->HasBigNative()); }
bool QuenorSdk::HasBigNative() {
  engine::log::info(kChannel, "[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
  SDK_FORWARD("HasBigNative", false, s->HasBigNative());
}
// The scene name is filled in with the literal "unknown", so a channel sees that text and not an
// empty string when the game names no scene.
void QuenorSdk::ShowBigNative() { ShowBigNative("unknown"); }
void QuenorSdk::ShowBigNative(const std::string& scene) { SDK_FORWARD_VOID("ShowBigNative", s->ShowBigNative(scene)); }
void QuenorSdk::HideBigNative() { SDK_FORWARD_VOID("HideBigNative", s->HideBigNative()); }

// --- float icon, template, native icons, block, patch --------------------------------------

void QuenorSdk::ShowFloatIconAd(float posX, float posY) { SDK_FORWARD_VOID("ShowFloatIconAd", s->ShowFloatIconAd(posX, posY)); }
void QuenorSdk::HideFloatIcon() { SDK_FORWARD_VOID("HideFloatIcon", s->HideFloatIcon()); }
bool QuenorSdk::GetTemplateAdFlag() { SDK_FORWARD("GetTemplateAdFlag", false, s->GetTemplateAdFlag()); }
void QuenorSdk::ShowTemplateAd(const std::string& scene) { SDK_FORWARD_VOID("ShowTemplateAd", s->ShowTemplateAd(scene)); }
void QuenorSdk::HideTemplateAd() { SDK_FORWARD_VOID("HideTemplateAd", s->HideTemplateAd()); }
bool QuenorSdk::GetNativeIconFlag() { SDK_FORWARD("GetNativeIconFlag", false, s->GetNativeIconFlag()); }
void QuenorSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
  SDK_FORWARD_VOID("ShowNativeIcon", s->ShowNativeIcon(scene, spx, spy));
}
void QuenorSdk::HideNativeIcon() { SDK_FORWARD_VOID("HideNativeIcon", s->HideNativeIcon()); }
bool QuenorSdk::GetNativeIcon2Flag() { SDK_FORWARD("GetNativeIcon2Flag", false, s->GetNativeIcon2Flag()); }
void QuenorSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
  SDK_FORWARD_VOID("ShowNativeIcon2", s->ShowNativeIcon2(scene, spx, spy));
}
void QuenorSdk::HideNativeIcon2() { SDK_FORWARD_VOID("HideNativeIcon2", s->HideNativeIcon2()); }
bool QuenorSdk::GetBlockFlag() { SDK_FORWARD("GetBlockFlag", false, s->GetBlockFlag()); }
void QuenorSdk::ShowBlock(const std::string& scene) { SDK_FORWARD_VOID("ShowBlock", s->ShowBlock(scene)); }
void QuenorSdk::HideBlock() { SDK_FORWARD_VOID("HideBlock", s->HideBlock()); }
bool QuenorSdk::GetPatchAdFlag() { SDK_FORWARD("GetPatchAdFlag", false, s->GetPatchAdFlag()); }
// Position and size go to the channel exactly as given: no clamping, scaling or check of the range
// is done here.
void QuenorSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                            float widthNormalize, float heightNormalize) {
  SDK_FORWARD_VOID("ShowPatchAd", s->ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize));
}
void QuenorSdk::HidePatchAd() { SDK_FORWARD_VOID("HidePatchAd", s->HidePatchAd()); }

// --- reward interstitial -------------------------------------------------------------------

void QuenorSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
  // Uses the REQUIRE form: without a channel an error line is written and neither callback runs.
  // Unlike ShowVideo, nothing is stored on the instance, so the channel gets the callbacks through
  // this call alone.
  SDK_REQUIRE_VOID("ShowRewardInters", s->ShowRewardInters(sceneName, success, fail));
}
// Both names ask the channel's HasRewardInters and log an error when there is no channel. A loop
// that polls either of them before the channel exists writes one line per call.
bool QuenorSdk::GetRewardIntersFlag() { SDK_REQUIRE("GetRewardIntersFlag", false, s->HasRewardInters()); }
bool QuenorSdk::HasRewardInters() { SDK_REQUIRE("HasRewardInters", false, s->HasRewardInters()); }

// --- exit, channel, review, store ----------------------------------------------------------

bool QuenorSdk::HasExit() { SDK_FORWARD("HasExit", false, s->HasExit()); }
void QuenorSdk::Exit() { SDK_FORWARD_VOID("Exit", s->Exit()); }
bool QuenorSdk::IsSupportExitRetention() { SDK_FORWARD("IsSupportExitRetention", false, s->IsSupportExitRetention()); }
void QuenorSdk::PopUpExitRetention() { SDK_FORWARD_VOID("PopUpExitRetention", s->PopUpExitRetention()); }
// Unknown stands for two cases that the caller cannot tell apart by the value: no channel yet, and
// a channel that threw. The second leaves an error line in the log.
ChannelName QuenorSdk::GetChannelName() { SDK_FORWARD("GetChannelName", ChannelName::Unknown, s->GetChannelName()); }
bool QuenorSdk::HasGameCounsel() { SDK_FORWARD("HasGameCounsel", false, s->HasGameCounsel()); }
void QuenorSdk::OpenReview() { SDK_FORWARD_VOID("OpenReview", s->OpenReview()); }
void QuenorSdk::OpenNativeReview() { SDK_FORWARD_VOID("OpenNativeReview", s->OpenNativeReview()); }
void QuenorSdk::OpenStore(const std::string& pkm) { SDK_FORWARD_VOID("OpenStore", s->OpenStore(pkm)); }

// --- device and user -----------------------------------------------------------------------

std::string QuenorSdk::GetNetWorkCountryIso() {
  // Three cases give an empty string: no channel, a channel that answers nullopt, and a channel
  // that throws. Callers therefore need to test for empty and not for a missing value.
  SDK_FORWARD("GetNetWorkCountryIso", std::string(), s->GetNetWorkCountryIso().value_or(""));
}
DeviceType QuenorSdk::GetDeviceType() { SDK_FORWARD("GetDeviceType", DeviceType::UnKnown, s->GetDeviceType()); }
NetworkType QuenorSdk::GetNetworkType() { SDK_FORWARD("GetNetworkType", NetworkType::UnKnown, s->GetNetworkType()); }
// The device identifier covers a missing channel, an exception and a missing id. It is also
// requested when the channel has an id, since the fallback argument is evaluated before the
// guarded call. An empty but present id is passed through as it is.
std::string QuenorSdk::GetSDKUserID() { SDK_FORWARD("GetSDKUserID", SdkDevice::UniqueIdentifier(), orDevice(s->GetSDKUserID())); }
std::string QuenorSdk::GetSdkUID() { SDK_FORWARD("GetSdkUID", SdkDevice::UniqueIdentifier(), orDevice(s->GetSdkUID())); }
// Keeps the optional, unlike the id getters beside it, as there is no device value to put in its
// place. nullopt can mean no channel, a failed call, or a channel without a picture.
std::optional<std::string> QuenorSdk::GetSDKUserPicUrl() {
  SDK_FORWARD("GetSDKUserPicUrl", std::optional<std::string>(), s->GetSDKUserPicUrl());
}
std::string QuenorSdk::GetDeviceUniqueID() {
  SDK_FORWARD("GetDeviceUniqueID", SdkDevice::UniqueIdentifier(), orDevice(s->GetDeviceUniqueID()));
}
// Falls back to the device's screen size, so a caller laying out its screen gets a measured size
// before the channel exists.
glm::vec2 QuenorSdk::GetMiniGameScreenSize() {
  SDK_FORWARD("GetMiniGameScreenSize", SdkDevice::ScreenSize(), s->GetMiniGameScreenSize());
}
std::optional<DeviceInfo> QuenorSdk::GetDeviceInfo() {
  DeviceInfo fallback;
  // Both spellings are separate members and both get the device identifier, so readers of either
  // one find a value. The other members keep their defaults.
  fallback.GAID = fallback.gaid = SdkDevice::UniqueIdentifier();
  // The prepared record is used when there is no channel or the call throws. A nullopt from the
  // channel is a normal answer and is returned unchanged, so callers still have to check the
  // optional.
  SDK_FORWARD("GetDeviceInfo", std::optional<DeviceInfo>(fallback), s->GetDeviceInfo());
}
// The error line for a missing channel does not mean an unusable result: the caller still receives
// the device's own safe area.
SdkRect QuenorSdk::GetSafeArea() { SDK_REQUIRE("GetSafeArea", SdkDevice::SafeArea(), s->GetSafeArea()); }
void QuenorSdk::PhoneVibrate(const std::string& type) { SDK_FORWARD_VOID("PhoneVibrate", s->PhoneVibrate(type)); }

// --- screen recording ----------------------------------------------------------------------

bool QuenorSdk::CanRecord() { SDK_FORWARD("CanRecord", false, s->CanRecord()); }
bool QuenorSdk::StartRecord() { SDK_FORWARD("StartRecord", false, s->StartRecord()); }
// The fallback is true here, while StartRecord answers false: with no channel, or after a
// std::exception, stopping is reported as done. The result therefore does not prove that a
// recording was running.
bool QuenorSdk::StopRecord() { SDK_FORWARD("StopRecord", true, s->StopRecord()); }
double QuenorSdk::GetRecordDuration() { SDK_FORWARD("GetRecordDuration", 0.0, s->GetRecordDuration()); }
bool QuenorSdk::CanShareRecord() { SDK_FORWARD("CanShareRecord", false, s->CanShareRecord()); }
void QuenorSdk::ShareRecord(Action success, FailText fail, Action cancel, const std::string& title,
                            const std::vector<std::string>& topics) {
  SDK_FORWARD_VOID("ShareRecord", s->ShareRecord(success, fail, cancel, title, topics));
}
void QuenorSdk::ClearRecord() { SDK_FORWARD_VOID("ClearRecord", s->ClearRecord()); }

// --- customer service, shortcut, common use ------------------------------------------------

void QuenorSdk::OpenCustomerServiceConversation(Action success, Action fail) {
  // The forward macro is silent without a channel, so this check comes first to give the caller an
  // answer through `fail`. A channel call that throws is just logged, and `fail` is not run from
  // here in that case.
  if (!sdk()) {
    if (fail) fail();
    return;
  }
  SDK_FORWARD_VOID("OpenCustomerServiceConversation", s->OpenCustomerServiceConversation(success, fail));
}
bool QuenorSdk::HasCustomerServiceConversation() {
  SDK_FORWARD("HasCustomerServiceConversation", false, s->HasCustomerServiceConversation());
}
void QuenorSdk::OpenCustomerService(Action success, Action fail) {
  // Same early answer as in OpenCustomerServiceConversation: a caller waiting for one of the two
  // callbacks is told at once, within this call, when there is no channel.
  if (!sdk()) {
    if (fail) fail();
    return;
  }
  SDK_FORWARD_VOID("OpenCustomerService", s->OpenCustomerService(success, fail));
}
bool QuenorSdk::HasCustomerService() { SDK_FORWARD("HasCustomerService", false, s->HasCustomerService()); }
bool QuenorSdk::IsSupportShortcut() { SDK_FORWARD("IsSupportShortcut", false, s->IsSupportShortcut()); }
void QuenorSdk::CreateShortcut(Action success, Action fail) { SDK_FORWARD_VOID("CreateShortcut", s->CreateShortcut(success, fail)); }
bool QuenorSdk::IsSupportCommonUse() { SDK_FORWARD("IsSupportCommonUse", false, s->IsSupportCommonUse()); }
void QuenorSdk::AddCommonUse(Action success, Action fail) { SDK_FORWARD_VOID("AddCommonUse", s->AddCommonUse(success, fail)); }

// --- analytics -----------------------------------------------------------------------------

void QuenorSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::DotEvent(const std::string& eventName, const std::string& field, int value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, std::string_view value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
// A string literal matches this overload exactly after the usual array-to-pointer conversion, so
// it is preferred over the overloads that would have to build a string_view or a KVValue first.
void QuenorSdk::Track(std::string_view eventName, std::string_view field, const char* value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, int value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
void QuenorSdk::Track(std::string_view eventName, std::string_view field, float value, EventLevel level) {
  Track(eventName, field, MakeKVValue(value), level);
}
// The typed overloads meet here and become a list with one item. From this point on an event with
// a single field and one with many take the same route to the channel.
void QuenorSdk::Track(std::string_view eventName, std::string_view field, KVValue value, EventLevel level) {
  // An event field without a value is counted as 1, so Track("open", "button", KVValue{}) sends
  // button = 1. TrackUserProperty has no such step and passes an empty value on.
  if (std::holds_alternative<std::monostate>(value)) value = 1;
  KVItems items;
  items.Put(std::string(field), std::move(value));
  Track(eventName, items, level);
}
void QuenorSdk::Track(std::string_view eventName, const KVItems& items, EventLevel level) {
  // Last stop of the Track overloads and the one place where they meet the channel. Without a
  // channel the event is dropped silently; it is not queued for later.
  SDK_FORWARD_VOID("Track", s->Track(std::string(eventName), items, level));
}
// Reads a flat list of alternating keys and values. A null list gives an empty result, which the
// event methods still send, so the event is reported without fields.
KVItems QuenorSdk::ObjectsToKvItems(const std::vector<KVValue>* keyValues) {
  KVItems items;
  if (!keyValues) return items;
  // Testing i + 1 keeps the value index in range and drops a last key that has no value. For
  // {"level", 3, "mode"} the size is 3: i = 0 passes because 1 < 3 and stores level = 3, then i =
  // 2 fails because 3 < 3 is false. The sum also avoids the unsigned wrap that size() - 1 would
  // give on an empty list.
  for (size_t i = 0; i + 1 < keyValues->size(); i += 2) {
    const KVValue& key = (*keyValues)[i];
    // A bad key skips its value too, since the loop moves on by two, so the later pairs stay
    // aligned. Keys need not be strings: a number is turned into text by ToText.
    if (std::holds_alternative<std::monostate>(key)) continue;
    std::string text = ToText(key);
    if (text.empty()) continue;
    items.Put(std::move(text), (*keyValues)[i + 1]);
  }
  return items;
}
// Takes no level and sends at Level_0; DoEventMultipleWithLevel is the form for a flat list with
// another level.
void QuenorSdk::DoEventMultiple(const std::string& eventName, const std::vector<KVValue>* keyValues) {
  Track(eventName, ObjectsToKvItems(keyValues), EventLevel::Level_0);
}
void QuenorSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
  Track(eventName, items, level);
}
void QuenorSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                         const std::vector<KVValue>* keyValues) {
  Track(eventName, ObjectsToKvItems(keyValues), level);
}
void QuenorSdk::SetUserProperty(const std::vector<KVValue>* data) {
  // Checked here as well as in TrackUserProperty, so a switched-off feature costs no conversion of
  // the list. This early return writes no log line, whereas the KVItems form reaches the one that
  // does.
  if (!UserPropertyIsEnable) return;
  TrackUserProperty(ObjectsToKvItems(data));
}
void QuenorSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }
void QuenorSdk::TrackUserProperty(const KVItems& items) {
  // The KVItems and single-property forms both pass this switch, so it holds for them without a
  // check of their own. It is tested before the channel is looked up.
  if (!UserPropertyIsEnable) {
    Log("[QuenorSdk] 用户属性开关已关闭，略过上报");
    return;
  }
  SDK_FORWARD_VOID("TrackUserProperty", s->TrackUserProperty(items));
}
// Wraps one property in a list and uses the list form, which applies the switch. The value goes in
// unchanged, even when it is empty.
void QuenorSdk::TrackUserProperty(std::string_view property, KVValue value) {
  KVItems items;
  items.Put(std::string(property), std::move(value));
  TrackUserProperty(items);
}
void QuenorSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
  SDK_FORWARD_VOID("TrackSpecial", s->TrackSpecial(eventName, items, level));
}

// --- sharing, club, share tasks, ranking ---------------------------------------------------

void QuenorSdk::Share(Action success, Callback<int, const std::string&> fail) { Share(std::nullopt, success, fail); }
void QuenorSdk::Share(const std::optional<StringMap>& dictionary, Action success, Callback<int, const std::string&> fail) {
  SDK_FORWARD_VOID("Share", s->Share(dictionary, success, fail));
}
// Shorthand for the longer overload with no image id. The bool callback is the last argument in
// both, so it is passed on as the result callback.
void QuenorSdk::ShareApp(const std::string& title, const std::string& imageUrl, Callback<bool> success) {
  ShareApp(title, imageUrl, std::nullopt, success);
}
void QuenorSdk::ShareApp(const std::string& title, const std::string& imageUrl,
                         const std::optional<std::string>& imageUrlId, Callback<bool> result) {
  SDK_FORWARD_VOID("ShareApp", s->ShareApp(title, imageUrl, imageUrlId, result));
}
void QuenorSdk::SetShareStyle(const std::string& title, const std::string& imageUrl,
                              const std::optional<std::string>& imageUrlId) {
  SDK_FORWARD_VOID("SetShareStyle", s->SetShareStyle(title, imageUrl, imageUrlId));
}
void QuenorSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl,
                                  const std::optional<std::string>& imageUrlId, const std::string& query, Action success) {
  SDK_FORWARD_VOID("ShareAppWithQuery", s->ShareAppWithQuery(title, imageUrl, imageUrlId, query, success));
}
void QuenorSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl,
                                 const std::optional<std::string>& imageUrlId, const std::string& taskId,
                                 const std::string& ext, Action success) {
  SDK_FORWARD_VOID("ShareAppWithTask", s->ShareAppWithTask(title, imageUrl, imageUrlId, taskId, ext, success));
}
std::shared_ptr<IWXGameClubBtn> QuenorSdk::CreateWXGameClubButton(float left, float top, float width, float height,
                                                                  const std::string& imageUrl) {
  std::shared_ptr<IWXGameClubBtn> button;
  if (BaseSdk* s = sdk()) {
    // Guarded by hand and not through the macro, because the result needs one more step below
    // before it is returned.
    button = guarded("CreateWXGameClubButton", std::shared_ptr<IWXGameClubBtn>(),
                     [&] { return s->CreateWXGameClubButton(left, top, width, height, imageUrl); });
  }
  // The result is never null: no channel, an exception and a null answer from the channel all end
  // in a SimpleWXGameClubBtn. Callers can use the button without a check, but cannot tell from the
  // pointer alone which kind they hold.
  return button ? button : std::make_shared<SimpleWXGameClubBtn>();
}
void QuenorSdk::GetWxGameClubData(const BaseSdk::ClubDataRequest& dataTypeList,
                                  Callback<const std::optional<std::vector<GameClubDataByType>>&> success, FailText fail) {
  // Answers through `fail` before the silent macro is reached. askClubValue relies on this, as its
  // own error handler is what passes "no support" on to the caller.
  if (!sdk()) {
    if (fail) fail("no support");
    return;
  }
  SDK_FORWARD_VOID("GetWxGameClubData", s->GetWxGameClubData(dataTypeList, success, fail));
}

namespace {

// The value of the first entry of `dataType` in a club-data answer.
void askClubValue(std::int64_t dataType, Callback<std::int64_t> success, FailText fail) {
  QuenorSdk::GetWxGameClubData(
      {{dataType, ""}},
      [dataType, success, fail](const std::optional<std::vector<GameClubDataByType>>& answer) {
        // No list at all and a list without the wanted type are reported with different texts. An
        // empty list takes the second path, since the loop finds nothing in it.
        if (!answer) {
          if (fail) fail("返回数据为null");
          return;
        }
        for (const GameClubDataByType& entry : *answer) {
          // The answer may hold other types, so entries are compared and not taken by position.
          // Asked for type 4 with an answer of {1: 100}, {4: 25}, the first entry is skipped and
          // success gets 25. A second entry of type 4 would be ignored, because the loop returns
          // at the first match.
          if (entry.dataType != dataType) continue;
          if (success) success(entry.value);
          return;
        }
        if (fail) fail("找不到匹配数据");
      },
      [fail](const std::string& error) {
        if (fail) fail(error);
      });
}

}  // namespace

// The three getters differ just in the type number. That number serves both as the request and as
// the filter on the answer, so changing it in one place keeps the two in step.
void QuenorSdk::GetWxGameClubDataJoinTime(Callback<std::int64_t> success, FailText fail) { askClubValue(1, success, fail); }
void QuenorSdk::GetWxGameClubDataPostLikeNumber(Callback<std::int64_t> success, FailText fail) {
  askClubValue(4, success, fail);
}
void QuenorSdk::GetWxGameClubDataPostPublishNumber(Callback<std::int64_t> success, FailText fail) {
  askClubValue(6, success, fail);
}
void QuenorSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid,
                                const std::optional<std::string>& ext, Action success, FailText fail) {
  // Tells the caller at once when there is no channel. The text here is "not support" and in
  // GetWxGameClubData "no support", so code that compares the message has to know which method it
  // called.
  if (!sdk()) {
    if (fail) fail("not support");
    return;
  }
  SDK_FORWARD_VOID("UploadShareTask", s->UploadShareTask(taskId, fromUid, ext, success, fail));
}
void QuenorSdk::GetShareTaskDetail(const std::string& taskId, Callback<const std::vector<ShareTaskDetailInfo>&> success,
                                   FailText fail) {
  if (!sdk()) {
    if (fail) fail("not support");
    return;
  }
  SDK_FORWARD_VOID("GetShareTaskDetail", s->GetShareTaskDetail(taskId, success, fail));
}
void QuenorSdk::GetRankData(const RankData& rankData, Callback<const std::vector<RankResponseInfo>&> success,
                            FailText fail) {
  SDK_FORWARD_VOID("GetRankData", s->GetRankData(rankData, success, fail));
}
// Builds a new list in the same order and with the same length. The four fields are named one by
// one, so a field not listed here has its default value in the result.
std::vector<RankResponseInfo> QuenorSdk::ConvertToRankData(const std::vector<RankResponseInfo>& responseInfos) {
  std::vector<RankResponseInfo> out;
  // The final size is known, so the space is taken once and the loop does not have to reallocate.
  out.reserve(responseInfos.size());
  for (const RankResponseInfo& info : responseInfos) {
    RankResponseInfo copy;
    copy.rankId = info.rankId;
    copy.score = info.score;
    copy.extra = info.extra;
    copy.userId = info.userId;
    out.push_back(std::move(copy));
  }
  return out;
}
void QuenorSdk::UploadUserRankData(const UpScore& upScore, Action success, FailText fail) {
  SDK_FORWARD_VOID("UploadUserRankData", s->UploadUserRankData(upScore, success, fail));
}

// --- remote configuration ------------------------------------------------------------------

void QuenorSdk::RequestRemoteConfig(Callback<const std::string&> complete, double timeOut) {
  BaseSdk* s = sdk();
  if (!s) {
    // Without a channel the answer is an empty string, given before this method returns. Callers
    // must be ready for the callback to run inside the call, and should set up what it needs
    // beforehand.
    if (complete) complete("");
    return;
  }
  // One holder per request: whichever of the answer and the time-out comes first delivers.
  auto holder = std::make_shared<ActionHandlerOf<std::string>>(
      [complete = std::move(complete)](std::string text) {
        if (complete) complete(text);
      });
  // If the request throws, the error is logged and control goes on to the timer below. The caller
  // then still gets its answer, as an empty string after `timeOut`.
  guardedVoid("RequestRemoteConfig", [&] { s->RequestRemoteConfig([holder](const std::string& answer) { holder->Invoke(answer, true); }); });
  // A time-out delivers the same empty string as a missing channel, so the caller sees one form of
  // "no configuration". The timer runs on the facade instance and is not started when there is
  // none.
  WaitTo(timeOut, [holder] { holder->Invoke("", true); });
}

// --- timers --------------------------------------------------------------------------------

void QuenorSdk::WaitTo(double time, Action callback) {
  QuenorSdk* self = Instance();
  if (!self) {
    engine::log::error(kChannel, "[QuenorSdk] WaitTo without a facade; the callback is dropped");
    return;
  }
  (void)self->startRoutine(self->waitTo(time, std::move(callback)));
}
void QuenorSdk::StartDelayedCallback(double delay, Action callback) {
  // Rejects an empty callback before a routine is started for it. WaitTo has no such check and
  // hands its callback straight to the routine.
  if (!callback) {
    Log("Callback is null. No action will be executed.");
    return;
  }
  WaitTo(delay, std::move(callback));
}

// --- HTTP and toast ------------------------------------------------------------------------

QelHttpClient* QuenorSdk::facadeHttpClient() {
  QuenorSdk* self = Instance();
  if (!self) return nullptr;
  // Looks the client up again on each call and reuses it while the stored handle still yields one.
  // Otherwise a new client is made below, so callers should ask here and not keep the pointer.
  if (QelHttpClient* live = self->_httpClient.get()) return live;
  QelHttpClient* made = QelHttpClient::CreateInstance();
  // The client's object is marked persistent in the world before the handle is stored, and just
  // when creation worked. A null result is stored too, which makes the next call try again.
  if (made) self->world().markPersistent(made->object());
  self->_httpClient = made;
  return made;
}

void QuenorSdk::HttpGet(const std::string& url, Callback<const HttpGetSuccessResult&> success, FailText fail,
                        const HttpHeaderMap& header, int timeOut) {
  if (BaseSdk* s = sdk()) {
    // The callbacks are moved, which is fine because this branch returns. With a channel the
    // facade's own client is neither looked up nor created.
    s->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    return;
  }
  if (QelHttpClient* client = facadeHttpClient()) {
    client->Get(url, std::move(success), std::move(fail), header, timeOut);
  } else if (fail) {
    // Reached when no client could be had, so the callbacks have not been moved and `fail` is
    // still usable here.
    fail("no World for the HTTP client");
  }
}
void QuenorSdk::HttpPost(const std::string& url, const std::string& data, Callback<const HttpPostSuccessResult&> success,
                         FailText fail, const HttpHeaderMap& header, int timeOut) {
  if (BaseSdk* s = sdk()) {
    s->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
    return;
  }
  // Same order as HttpGet: the channel first, then the facade's client, then `fail`. One of the
  // three is taken per call.
  if (QelHttpClient* client = facadeHttpClient()) {
    client->Post(url, data, std::move(success), std::move(fail), header, timeOut);
  } else if (fail) {
    fail("no World for the HTTP client");
  }
}
int QuenorSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
  if (BaseSdk* s = sdk()) return s->ShowToast(text, blocksRaycasts, duration);
  ToastGUI* toast = ToastGUI::Instance();
  // The facade's own toast has no parameter for blocksRaycasts, so that wish is lost without a
  // channel. 0 is returned when there is no toast object to show the text.
  return toast ? toast->ShowToast(text, duration) : 0;
}

// --- cloud archive -------------------------------------------------------------------------

void QuenorSdk::CloudArchive_Initialize(Action success, FailText fail) {
  // The local server is tested before the channel throughout the cloud archive methods, so when it
  // is in use the channel is bypassed even if it exists. It needs no preparation from here, and
  // success is reported within the call.
  if (UseLocalHostCloudArchiveServer()) {
    if (success) success();
    return;
  }
  SDK_FORWARD_VOID("CloudArchive_Initialize", s->CloudArchive_Initialize(success, fail));
}
void QuenorSdk::CloudArchive_GetKeys(Callback<const CloudArchiveGetKeysResult&> success, FailText fail) {
  if (UseLocalHostCloudArchiveServer()) {
    QuenorSdk* self = Instance();
    // The local store hangs on the facade instance, so both pointers are checked before use. The
    // return below keeps the request from also going to the channel.
    if (LocalHostCloudArchiveServer* local = self ? self->localArchive() : nullptr) local->GetKeys(success, fail);
    return;
  }
  SDK_FORWARD_VOID("CloudArchive_GetKeys", s->CloudArchive_GetKeys(success, fail));
}
void QuenorSdk::CloudArchive_GetData(const std::string& key, Callback<const CloudArchiveGetDateResult&> success,
                                     FailText fail) {
  if (UseLocalHostCloudArchiveServer()) {
    QuenorSdk* self = Instance();
    if (LocalHostCloudArchiveServer* local = self ? self->localArchive() : nullptr) local->GetData(key, success, fail);
    return;
  }
  SDK_FORWARD_VOID("CloudArchive_GetData", s->CloudArchive_GetData(key, success, fail));
}
void QuenorSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
  if (UseLocalHostCloudArchiveServer()) {
    QuenorSdk* self = Instance();
    // There is no result callback on either path, so the caller learns nothing here about whether
    // the write took place. Key, version and content go on unchanged.
    if (LocalHostCloudArchiveServer* local = self ? self->localArchive() : nullptr) local->SetData(key, version, content);
    return;
  }
  SDK_FORWARD_VOID("CloudArchive_SetData", s->CloudArchive_SetData(key, version, content));
}
void QuenorSdk::CloudArchive_UploadSync() {
  if (UseLocalHostCloudArchiveServer()) {
    QuenorSdk* self = Instance();
    if (LocalHostCloudArchiveServer* local = self ? self->localArchive() : nullptr) {
      // Saving comes before the flag is cleared: if the save throws, Modify keeps its value and
      // the data is not marked as written.
      local->SaveCloudToPlayerPrefs();
      local->Modify = false;
    }
    return;
  }
  SDK_FORWARD_VOID("CloudArchive_UploadSync", s->CloudArchive_UploadSync());
}

// --- region, server time, address ----------------------------------------------------------

bool QuenorSdk::IsSeaApp() {
  // Has an answer at any time: without a channel the question goes to CommonTool, so the region
  // can be asked before the channel is set up.
  if (BaseSdk* s = sdk()) return s->IsSeaApp();
  return CommonTool::IsSeaApp();
}
void QuenorSdk::GetNTP(Callback<std::int64_t> success, FailText fail) {
  // The callbacks are moved in one branch only, since the first one returns. Without a channel the
  // request goes straight to HttpApi.
  if (BaseSdk* s = sdk()) {
    s->GetNTP(std::move(success), std::move(fail));
    return;
  }
  HttpApi::GetNTP(std::move(success), std::move(fail));
}
void QuenorSdk::GetIp(Callback<const std::string&> success, FailText fail) {
  if (BaseSdk* s = sdk()) {
    s->GetIp(std::move(success), std::move(fail));
    return;
  }
  HttpApi::GetIp(
      [success = std::move(success)](const std::string& address) {
        // An empty address is turned into the loopback address, so on this path success does not
        // receive an empty string. A channel's own GetIp answer does not pass through this step.
        if (success) success(address.empty() ? std::string("127.0.0.1") : address);
      },
      std::move(fail));
}

// --- links ---------------------------------------------------------------------------------

void QuenorSdk::OpenURL(const std::string& url) {
  // Checked first, so an address that is not http or https is refused whether or not there is a
  // host. The channel plays no part in opening links.
  if (!engine::isWebUrl(url)) {
    engine::log::warn(kChannel, "[QuenorSdk] OpenURL: {:?} is not an http or https address; not opened", url);
    return;
  }
  engine::HostBridge* host = SdkDevice::Host();
  if (!host) {
    engine::log::warn(kChannel, "[QuenorSdk] OpenURL: no host to open {}", url);
    return;
  }
  // Just the host call is guarded: a failure to open is logged and the caller is not told.
  guardedVoid("OpenURL", [&] { host->openUrl(url); });
}

// --- more games, sidebar -------------------------------------------------------------------

bool QuenorSdk::HasMoreGame() { SDK_FORWARD("HasMoreGame", false, s->HasMoreGame()); }
void QuenorSdk::OpenMoreGame() { SDK_FORWARD_VOID("OpenMoreGame", s->OpenMoreGame()); }
bool QuenorSdk::GetSpecialGameSwitch() { SDK_FORWARD("GetSpecialGameSwitch", false, s->GetSpecialGameSwitch()); }
bool QuenorSdk::IsEnterFromSidebar() { SDK_FORWARD("IsEnterFromSidebar", false, s->IsEnterFromSidebar()); }
bool QuenorSdk::IsSupportSidebar() { SDK_FORWARD("IsSupportSidebar", false, s->IsSupportSidebar()); }
void QuenorSdk::NavigateToSidebar(Action success, FailText fail) {
  SDK_FORWARD_VOID("NavigateToSidebar", s->NavigateToSidebar(success, fail));
}

// --- packaged assets and asset delivery ----------------------------------------------------

std::vector<std::string> QuenorSdk::GetAAAndroidBundleFiles() {
  if (BaseSdk* s = sdk()) return s->GetAAAndroidBundleFiles();
  // Without a channel the packaged files under aa/Android are listed directly and passed through
  // the BaseSdk helper, so the result is not the raw listing that GetAndroidAssetsFiles gives.
  return BaseSdk::BundleFilesOf(SdkDevice::PackagedAssets("aa/Android"));
}
std::vector<std::string> QuenorSdk::GetAndroidAssetsFiles(const std::string& dir) {
  if (BaseSdk* s = sdk()) return s->GetAndroidAssetsFiles(dir);
  return SdkDevice::PackagedAssets(dir);
}
void QuenorSdk::RequestAssetDelivery(const std::string& packName, Callback<const std::string&, const std::string&> action) {
  SDK_REQUIRE_VOID("RequestAssetDelivery", s->RequestAssetDelivery(packName, action));
}
std::string QuenorSdk::GetAssetPath(const std::string& packName) {
  // An empty path covers both a missing channel and a failed call, so callers should test for it
  // before building a file name from it.
  SDK_REQUIRE("GetAssetPath", std::string(), s->GetAssetPath(packName));
}
void QuenorSdk::RemovePack(const std::string& packName) { SDK_REQUIRE_VOID("RemovePack", s->RemovePack(packName)); }
void QuenorSdk::CancelPack(const std::string& packName) { SDK_REQUIRE_VOID("CancelPack", s->CancelPack(packName)); }

// --- privacy, settings, services -----------------------------------------------------------

void QuenorSdk::ShowPrivacy() { SDK_FORWARD_VOID("ShowPrivacy", s->ShowPrivacy()); }
bool QuenorSdk::IsEURegion() { SDK_FORWARD("IsEURegion", false, s->IsEURegion()); }
bool QuenorSdk::IsSupportPrivacyBtn() { SDK_FORWARD("IsSupportPrivacyBtn", false, s->IsSupportPrivacyBtn()); }
void QuenorSdk::OpenWifiSettings() { SDK_REQUIRE_VOID("OpenWifiSettings", s->OpenWifiSettings()); }
void QuenorSdk::OpenPhoneSettings() { SDK_REQUIRE_VOID("OpenPhoneSettings", s->OpenPhoneSettings()); }
// When the channel is missing, onDataReceived is not run with an empty text; the error line is the
// only sign. This differs from RequestRemoteConfig, which answers in that case.
void QuenorSdk::GetGameJson(const std::string& matchVersion, Callback<const std::string&> onDataReceived) {
  SDK_REQUIRE_VOID("GetGameJson", s->GetGameJson(matchVersion, onDataReceived));
}
void QuenorSdk::GetFeatureWhitelist(Callback<const std::string&> success, Action fail) {
  SDK_REQUIRE_VOID("GetFeatureWhitelist", s->GetFeatureWhitelist(success, fail));
}
void QuenorSdk::SetImRankData(const ImRankData& imRankData, Callback<bool, const std::string&> action) {
  SDK_REQUIRE_VOID("SetImRankData", s->SetImRankData(imRankData, action));
}
void QuenorSdk::ShowImRankList(const ImRankListInfo& imRankListInfo, Callback<bool, const std::string&> action) {
  SDK_REQUIRE_VOID("ShowImRankList", s->ShowImRankList(imRankListInfo, action));
}
void QuenorSdk::GetSubsidyInfo(Callback<const SubsidyInfoResult&> success, FailText fail) {
  SDK_REQUIRE_VOID("GetSubsidyInfo", s->GetSubsidyInfo(success, fail));
}

// --- Play Games ----------------------------------------------------------------------------

void QuenorSdk::LoginGooglePlayGame(Callback<const LoginGooglePlayGameResult&> callback) {
  // The Play Games calls here share one rule: without a channel an error line is written and the
  // callback is not run, so a caller must not block its progress on the answer alone.
  SDK_REQUIRE_VOID("LoginGooglePlayGame", s->LoginGooglePlayGame(callback));
}
void QuenorSdk::LoadSnapshot(Callback<const LoadSnapshotResult&> callback) {
  SDK_REQUIRE_VOID("LoadSnapshot", s->LoadSnapshot(callback));
}
void QuenorSdk::SaveSnapshot(const std::string& data, Callback<const SaveSnapshotResult&> callback) {
  SDK_REQUIRE_VOID("SaveSnapshot", s->SaveSnapshot(data, callback));
}
void QuenorSdk::SubmitScore(const std::string& leaderboardId, std::int64_t score) {
  SDK_REQUIRE_VOID("SubmitScore", s->SubmitScore(leaderboardId, score));
}
void QuenorSdk::ShowLeaderboard(const std::string& leaderboardId) {
  SDK_REQUIRE_VOID("ShowLeaderboard", s->ShowLeaderboard(leaderboardId));
}
void QuenorSdk::LoadCurrentPlayerLeaderboardScore(const std::string& leaderboardId, LeaderboardTimeSpan span,
                                                  LeaderboardCollection leaderboardCollection,
                                                  Callback<const CurrentPlayerLeaderboardScoreLoadResult&> callback) {
  SDK_REQUIRE_VOID("LoadCurrentPlayerLeaderboardScore",
                   s->LoadCurrentPlayerLeaderboardScore(leaderboardId, span, leaderboardCollection, callback));
}
void QuenorSdk::LoadTopScores(const std::string& leaderboardId, LeaderboardTimeSpan span,
                              LeaderboardCollection leaderboardCollection, int maxResults, bool forceReload,
                              Callback<const TopScoresLoadResult&> callback) {
  SDK_REQUIRE_VOID("LoadTopScores",
                   s->LoadTopScores(leaderboardId, span, leaderboardCollection, maxResults, forceReload, callback));
}
void QuenorSdk::ShowAchievements() { SDK_REQUIRE_VOID("ShowAchievements", s->ShowAchievements()); }
void QuenorSdk::UnlockAchievement(const std::string& achievementId) {
  SDK_REQUIRE_VOID("UnlockAchievement", s->UnlockAchievement(achievementId));
}
void QuenorSdk::IncrementAchievement(const std::string& achievementId, int incrementValue) {
  SDK_REQUIRE_VOID("IncrementAchievement", s->IncrementAchievement(achievementId, incrementValue));
}

// --- push, cross promotion, new version ----------------------------------------------------

bool QuenorSdk::IsRequirePushPermission() { SDK_REQUIRE("IsRequirePushPermission", false, s->IsRequirePushPermission()); }
void QuenorSdk::OpenPush() { SDK_REQUIRE_VOID("OpenPush", s->OpenPush()); }
std::string QuenorSdk::GetPushRewardMessage(const std::string& key) {
  SDK_REQUIRE("GetPushRewardMessage", std::string(), s->GetPushRewardMessage(key));
}
// An empty list is returned without a channel or after an exception, so it can be looped over
// directly. `count` goes to the channel as given, and the length of its answer is not checked
// here.
std::vector<CrossInfo> QuenorSdk::GetCrossList(const std::string& type, int count) {
  SDK_REQUIRE("GetCrossList", std::vector<CrossInfo>(), s->GetCrossList(type, count));
}
void QuenorSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
  SDK_REQUIRE_VOID("CrossAction", s->CrossAction(action, crossInfo, sceneId));
}
std::string QuenorSdk::GetCrossRewardMessage(const std::string& key) {
  SDK_REQUIRE("GetCrossRewardMessage", std::string(), s->GetCrossRewardMessage(key));
}
bool QuenorSdk::IsAvailableNewVersion() { SDK_REQUIRE("IsAvailableNewVersion", false, s->IsAvailableNewVersion()); }
void QuenorSdk::StartUpdateNewVersion() { SDK_REQUIRE_VOID("StartUpdateNewVersion", s->StartUpdateNewVersion()); }

// --- subscription messages, feed play ------------------------------------------------------

void QuenorSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds, Callback<const StringMap&> success,
                                        Callback<int, const std::string&> fail) {
  SDK_REQUIRE_VOID("RequestSubscribeMessage", s->RequestSubscribeMessage(tmplIds, success, fail));
}
// nullopt can come from the channel as a normal answer or stand for a missing channel or an
// exception; the last two also leave an error line.
std::optional<FeedDirectPlayInfo> QuenorSdk::GetLaunchInfoForFeedDirectPlay() {
  SDK_REQUIRE("GetLaunchInfoForFeedDirectPlay", std::optional<FeedDirectPlayInfo>(), s->GetLaunchInfoForFeedDirectPlay());
}
void QuenorSdk::ReportGameReadyForFeedDirectPlay(std::int64_t costTimeMs) {
  SDK_REQUIRE_VOID("ReportGameReadyForFeedDirectPlay", s->ReportGameReadyForFeedDirectPlay(costTimeMs));
}
void QuenorSdk::CheckSubscribeStatusForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene, bool isAllScene,
                                                      Callback<bool> success, Callback<int, const std::string&> failed) {
  SDK_REQUIRE_VOID("CheckSubscribeStatusForFeedDirectPlay",
                   s->CheckSubscribeStatusForFeedDirectPlay(scene, isAllScene, success, failed));
}
// contentIds and isAllScene are both passed on as given; which of them takes precedence is left to
// the channel.
void QuenorSdk::RequestSubscribeForFeedDirectPlay(FeedDirectPlayInfo::GameScene scene,
                                                  const std::vector<std::string>& contentIds, bool isAllScene,
                                                  Action success, Callback<int, const std::string&> failed) {
  SDK_REQUIRE_VOID("RequestSubscribeForFeedDirectPlay",
                   s->RequestSubscribeForFeedDirectPlay(scene, contentIds, isAllScene, success, failed));
}

// --- return to the app ---------------------------------------------------------------------

void QuenorSdk::SetInOutCallback(Callback<const std::string&> callback) {
  // The callback goes to the channel and is not kept by the facade. One set before the channel
  // exists is dropped with an error line, so this has to be called again, or first called, once
  // the channel is there.
  SDK_REQUIRE_VOID("SetInOutCallback", s->SetInOutCallback(callback));
}

}  // namespace Quenor
