/*
 * Turns the game's SDK requests into named calls on the Android host and brings the host's later
 * answers back to the callbacks that wait for them. A request first stores its callbacks in member
 * fields and then calls the host, through the activity wrapper or the ad bridge. The answer comes
 * back through the answer object made in OnCreate, whose handlers call the On...Result methods
 * here. OnCreate has to run before sign-in, tracking, network, remote configuration or store
 * calls, because they use the activity wrapper without checking it. There is one slot per kind of
 * request, so a new request replaces callbacks still waiting in the same slot.
 */
#include "platform/ZorGoogleSdk.h"

#include "platform/QuenorSdk.h"
#include "platform/SdkRedact.h"
#include "platform/Settle.h"

#include "core/GameContext.h"
#include "engine/core/Log.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

namespace Quenor {
namespace {

// Makes a missing field and an empty one look the same, so use it where that difference does not
// matter.
std::string textOr(const std::optional<std::string>& text) { return text.value_or(""); }

}  // namespace

// The shared holder lives exactly as long as the channel's own reference to it. Handlers keep a
// weak reference, and its expiry tells them that the channel is gone.
ZorGoogleSdk::ZorGoogleSdk() : self_(std::make_shared<ZorGoogleSdk*>(this)) {}

ZorGoogleSdk::~ZorGoogleSdk() = default;

const char* ZorGoogleSdk::BoolText(bool value) { return value ? "True" : "False"; }

void ZorGoogleSdk::Log(const std::string& text) {
  // The caller has already built the text when this test runs, so callers with costly texts test
  // LOG_MODE themselves first.
  if (QuenorSdk::LOG_MODE) QuenorSdk::Log("[ZorGoogleSdk] " + text);
}

ZorAdBridge& ZorGoogleSdk::GetZorAdBridge() {
  if (!_zorAdBridge) _zorAdBridge.emplace();
  return *_zorAdBridge;
}

// --- start and sign-in ---------------------------------------------------------------------

void ZorGoogleSdk::OnCreate() {
  engine::log::info("sdk", "[ZorGoogleSdk] OnCreate");
  // Later calls dereference this optional unchecked. A missing activity is logged below but does
  // not stop the setup.
  TamrelPlayerJava.emplace();
  if (!TamrelPlayerJava->HasActivity()) engine::log::error("sdk", "[ZorGoogleSdk] no host activity: host calls will fail");

  Log("create (ondsdk_callback)");
  // Without a World the channel still sends requests, but nothing receives the answers, so
  // callbacks that depend on them stay pending.
  if (engine::World* world = core::GameContext::world()) {
    engine::SceneObject& holder = world->createObject(std::string(engine::kHostCallbackObject));
    ZorGoogleCallback& callback = holder.addComponent<ZorGoogleCallback>();
    _callback = callback;
    world->markPersistent(holder);
    // The answer object may outlive this channel; its handlers then do nothing.
    const std::weak_ptr<ZorGoogleSdk*> self = self_;
    // Wraps a member function as a handler of any argument list: the inner lambda locks the weak
    // reference, then forwards the arguments to the channel. The lock keeps the small holder
    // alive, not the channel itself, so the channel must not be destroyed while a handler is
    // running.
    auto bound = [self](auto member) {
      return [self, member](const auto&... args) {
        if (const auto alive = self.lock()) ((*alive)->*member)(args...);
      };
    };
    // The order must match Initialize. The remote configuration and in/out handlers have the same
    // type there, so the compiler would not notice if they were swapped.
    callback.Initialize(bound(&ZorGoogleSdk::OnLoginResult), bound(&ZorGoogleSdk::OnAdResult),
                        bound(&ZorGoogleSdk::OnSnapshotResult), bound(&ZorGoogleSdk::OnRemoteConfigResult),
                        bound(&ZorGoogleSdk::OnFetchPadResult), bound(&ZorGoogleSdk::OnInOutResult));
  } else {
    engine::log::error("sdk", "[ZorGoogleSdk] no current World: no (ondsdk_callback), host answers are lost");
  }

  // A listener of another type gives nullptr here, and OnAdResult then skips its reports. The
  // pointers are not owned, so the listeners must outlive their use by this channel.
  _bannerInvoker = dynamic_cast<ADResultHandler*>(&QuenorADListener::BannerHandler());
  _intersInvoker = dynamic_cast<ADResultHandler*>(&QuenorADListener::InterHandler());
  _videoInvoker = dynamic_cast<ADResultHandler*>(&QuenorADListener::VideoHandler());
  _bigNativeInvoker = dynamic_cast<ADResultHandler*>(&QuenorADListener::BigNativeHandler());
  engine::log::info("sdk", "[ZorGoogleSdk] OnCreate Done!");
}

void ZorGoogleSdk::InitSdk(Action success, Action /*fail*/) {
  Log("InitSdk");
  // Success runs synchronously, before InitSdk returns; the host is not asked, and the fail
  // callback is never used.
  if (success) success();
}

void ZorGoogleSdk::LoginGoogle(Callback<const std::string&, const std::string&> success, Action fail) {
  // LoginGoogle and Login send the same "login" call, so this flag is what tells OnLoginResult who
  // is waiting. Flag and callbacks are set before the call so that even an immediate answer finds
  // them.
  _isCallGoogleLogin = true;
  _loginGoogleSuccess = std::move(success);
  _loginGoogleFail = std::move(fail);
  Log("LoginGoogle...");
  TamrelPlayerJava->Call("login");
}

void ZorGoogleSdk::Login(Action success, Action fail) {
  _isCallLogin = true;
  _loginSuccess = std::move(success);
  _loginFail = std::move(fail);
  Log("Login...");
  TamrelPlayerJava->Call("login");
}

void ZorGoogleSdk::OnLoginResult(const std::optional<ZorLoginResult>& record) {
  // The token is replaced by a marker so that it never reaches this log line. The doubled braces
  // are fmt's way of writing a single one.
  if (QuenorSdk::LOG_MODE) {
    const std::string shown = record ? fmt::format("{{uid:{}, name:{}, token:{}, userPic:{}}}", textOr(record->uid),
                                                   textOr(record->name), record->token ? SdkRedact::kMarker : "",
                                                   textOr(record->userPic))
                                     : "null";
    Log(fmt::format("OnLoginResult...{0}", shown));
  }
  // One answer settles both kinds of login if both are waiting, the Google one first.
  if (record) {
    if (_isCallGoogleLogin) {
      _isCallGoogleLogin = false;
      const std::string uid = textOr(record->uid);
      // Both callbacks leave their fields before either runs, so a callback that starts another
      // Google login does not have its new callbacks wiped.
      auto success = std::exchange(_loginGoogleSuccess, nullptr);
      auto fail = std::exchange(_loginGoogleFail, nullptr);
      // A record alone is not enough for a Google login: a user id that is missing, empty, "test"
      // or "null" counts as a failure and leaves the stored user id and picture unchanged.
      if (!uid.empty() && uid != "test" && uid != "null") {
        _userId = uid;
        _userPicUrl = record->userPic;
        Log("google login success uid=" + uid + ", name=" + textOr(record->name));
        // The id stands in for a missing name; a name that is present but empty is passed on as it
        // is.
        if (success) success(uid, record->name.value_or(uid));
      } else {
        Log("google login fail1");
        if (fail) fail();
      }
    }
    // The plain login accepts any record, even one whose id was refused above, and does not store
    // the user id.
    if (_isCallLogin) {
      _isCallLogin = false;
      Log("login success");
      _loginFail = nullptr;
      Settle(_loginSuccess);
    }
    return;
  }
  // No record means the sign-in failed for everyone waiting. The success callbacks are dropped so
  // they cannot run on a later answer.
  if (_isCallGoogleLogin) {
    _isCallGoogleLogin = false;
    Log("google login fail");
    _loginGoogleSuccess = nullptr;
    Settle(_loginGoogleFail);
  }
  if (_isCallLogin) {
    _isCallLogin = false;
    Log("login fail");
    _loginSuccess = nullptr;
    Settle(_loginFail);
  }
}

std::optional<std::string> ZorGoogleSdk::GetSDKUserID() {
  Log("GetSDKUserID=" + textOr(_userId));
  // Stays nullopt until a Google login has been accepted; GetSdkUID returns the same value.
  return _userId;
}

std::optional<std::string> ZorGoogleSdk::GetSdkUID() {
  Log("GetSdkUID=" + textOr(_userId));
  return _userId;
}

std::optional<std::string> ZorGoogleSdk::GetSDKUserPicUrl() {
  Log("GetSDKUserPicUrl=" + textOr(_userPicUrl));
  return _userPicUrl;
}

// --- ads -----------------------------------------------------------------------------------

bool ZorGoogleSdk::HasInters() {
  const bool flag = GetZorAdBridge().CallReturnBool("isIntersFlag");
  Log(fmt::format("HasInters flag:{0}", BoolText(flag)));
  return flag;
}

bool ZorGoogleSdk::HasVideo() {
  const bool flag = GetZorAdBridge().CallReturnBool("isRewardFlag");
  Log(fmt::format("HasVideo flag:{0}", BoolText(flag)));
  return flag;
}

bool ZorGoogleSdk::GetTemplateAdFlag() {
  Log("GetTemplateAdFlag...");
  const bool flag = GetZorAdBridge().CallReturnBool("isTemplateFlag");
  Log(fmt::format("GetTemplateAdFlag：{0}", BoolText(flag)));
  return flag;
}

bool ZorGoogleSdk::HasBigNative() {
  const bool flag = GetZorAdBridge().CallReturnBool("isNativeFlag");
  Log(fmt::format("HasBigNative flag:{0}", BoolText(flag)));
  return flag;
}

// Native and big native ads share one host flag, as they share the host's show and hide calls.
bool ZorGoogleSdk::HasNative() { return HasBigNative(); }

bool ZorGoogleSdk::GetPatchAdFlag() {
  Log("GetPatchAdFlag...");
  const bool flag = GetZorAdBridge().CallReturnBool("getPatchFlag");
  Log(fmt::format("GetPatchAdFlag flag:{0}", BoolText(flag)));
  return flag;
}

bool ZorGoogleSdk::HasRewardInters() {
  const bool flag = GetZorAdBridge().CallReturnBool("isRewardIntersFlag");
  Log(fmt::format("HasRewardInters flag:{0}", BoolText(flag)));
  return flag;
}

void ZorGoogleSdk::ShowVideo(const std::string& sceneName, Action success, Action fail) {
  // Both outcomes are folded into one callback, so taking it out of its field discards success and
  // fail together and the show cannot be answered twice. A second ShowVideo before the first is
  // settled replaces it, and the first pair is never called.
  _onVideoDelegate = [success = std::move(success), fail = std::move(fail)](bool rewarded) {
    if (rewarded && success) success();
    if (!rewarded && fail) fail();
  };
  Log("ShowVideo sceneName：" + sceneName);
  GetZorAdBridge().Call("showRewardAd", {sceneName});
}

void ZorGoogleSdk::ShowRewardInters(const std::string& sceneName, Action success, Action fail) {
  _onRewardIntersDelegate = [success = std::move(success), fail = std::move(fail)](bool rewarded) {
    if (rewarded && success) success();
    if (!rewarded && fail) fail();
  };
  Log("ShowRewardInters sceneName：" + sceneName);
  GetZorAdBridge().Call("showRewardInterstitialAd", {sceneName});
}

void ZorGoogleSdk::ShowInters(const std::string& sceneName, Action onClose) {
  // ShowInterstitial uses the same fields and host call. Clearing the show callback keeps one left
  // from an earlier request from running for this ad.
  _intersShowDelegate = nullptr;
  _intersCloseDelegate = std::move(onClose);
  Log("ShowInters：" + sceneName);
  GetZorAdBridge().Call("showInterstitialAd", {sceneName});
}

void ZorGoogleSdk::ShowInterstitial(const std::string& sceneName, Action onShow, Action onClose) {
  Log("ShowInterstitial");
  _intersShowDelegate = std::move(onShow);
  _intersCloseDelegate = std::move(onClose);
  GetZorAdBridge().Call("showInterstitialAd", {sceneName});
}

void ZorGoogleSdk::ShowBanner(BannerType bannerType) {
  Log(fmt::format("ShowBanner...{0}", EnumName(bannerType)));
  GetZorAdBridge().Call("showBannerAd");
}

void ZorGoogleSdk::HideBanner() {
  Log("HideBanner");
  GetZorAdBridge().Call("hideBannerAd");
}

void ZorGoogleSdk::ShowBigNative(const std::string& scene) {
  Log("ShowBigNative scene:" + scene);
  GetZorAdBridge().Call("showNativeAd", {scene});
}

void ZorGoogleSdk::HideBigNative() {
  Log("HideBigNative");
  GetZorAdBridge().Call("hideNativeAd");
}

void ZorGoogleSdk::ShowNativeAd(const std::string& scene) {
  Log("ShowNative scene:" + scene);
  GetZorAdBridge().Call("showNativeAd", {scene});
}

void ZorGoogleSdk::ShowNativeAd(const std::string& scene, Action onClose) {
  Log(fmt::format("ShowNative scene:{0}, onClose={1}", scene, onClose ? "Action" : "null"));
  // Stored before the host call, so a close event finds it however early it comes.
  _nativeCloseDelegate = std::move(onClose);
  GetZorAdBridge().Call("showNativeAd", {scene});
}

void ZorGoogleSdk::HideNative() {
  Log("HideNative");
  GetZorAdBridge().Call("hideNativeAd");
}

void ZorGoogleSdk::ShowTemplateAd(const std::string& scene) {
  Log("ShowTemplateAd scene:" + scene);
  GetZorAdBridge().Call("showTemplateAd", {scene});
}

void ZorGoogleSdk::HideTemplateAd() {
  Log("HideTemplateAd");
  GetZorAdBridge().Call("hideTemplateAd");
}

std::string ZorGoogleSdk::PatchAdPayload(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                                         float widthNormalize, float heightNormalize) {
  // The clamp applies to the fraction, before scaling: -0.2 gives 0, 0.1 gives 10 and 1.5 gives
  // 100.
  const float posx = xNormalize < 0.0f ? 0.0f : std::min(xNormalize, 1.0f) * 100.0f;
  // The top edge plus the height is the ad's lower edge measured from the top; taking it from 1
  // measures it from the bottom. With y 0.2 and height 0.25 this is 0.55, so posy is 55. With y
  // 0.9 and height 0.2 it is -0.1, which the next line turns into 0. Width and height themselves
  // are not clamped.
  const float bottom = 1.0f - (yNormalize + heightNormalize);
  const float posy = bottom < 0.0f ? 0.0f : std::min(bottom, 1.0f) * 100.0f;
  KVItems payload;
  payload.Put("sceneId", scene)
      .Put("type", static_cast<int>(type))
      .Put("width", widthNormalize * 100.0f)
      .Put("height", heightNormalize * 100.0f)
      .Put("posx", posx)
      .Put("posy", posy);
  return payload.ToJson();
}

void ZorGoogleSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                               float widthNormalize, float heightNormalize) {
  const std::string json = PatchAdPayload(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize);
  if (QuenorSdk::LOG_MODE) {
    // Reads the finished JSON back so the log shows the position exactly as the host gets it, next
    // to the game's top-left input.
    const auto payload = nlohmann::json::parse(json);
    Log(fmt::format("ShowPatchAd 游戏端左上角位置：({0},{1}) --> SDK端左下角位置({2}%,{3}%)", xNormalize, yNormalize,
                    payload["posx"].dump(), payload["posy"].dump()));
    Log("ShowPatchAd " + json + " ");
  }
  GetZorAdBridge().Call("showPatchAd", {json});
}

void ZorGoogleSdk::HidePatchAd() {
  Log("HidePatchAd");
  GetZorAdBridge().Call("hidePatchAd");
}

void ZorGoogleSdk::OnAdResult(const ZorAdResult& record) {
  const std::string adType = textOr(record.adType);
  const std::string eventType = textOr(record.eventType);
  Log("OnAdResult：adtype:" + adType + ",eventType:" + eventType + ",scene:" + textOr(record.adId));

  // A typical paid video runs: show clears the reward flag, reward sets it and calls success,
  // close sees it set and does nothing. Without a reward event the flag is still false at close,
  // and fail runs. A reward arriving after that close finds the callback gone, so success cannot
  // follow fail. Reward interstitials go through the same steps with their own flag and callback.
  const bool video = adType == ZorAdResult::AD_TYPE_VIDEO;
  const bool rewardInters = adType == ZorAdResult::AD_TYPE_REWARD_INTERS;
  if (eventType == ZorAdResult::AD_EVENT_REWARDED) {
    // The first reward pays; a repeated one finds the callback gone.
    if (video) {
      _videoRewardFag = true;
      Settle(_onVideoDelegate, true);
    } else if (rewardInters) {
      _intersRewardFag = true;
      Settle(_onRewardIntersDelegate, true);
    }
  }

  // Reward interstitials, templates and unknown types have no reporter and leave this null, which
  // is why each use below is checked.
  IADResultHandlerInvoker* reporter = nullptr;
  if (adType == ZorAdResult::AD_TYPE_BANNER) reporter = _bannerInvoker;
  if (adType == ZorAdResult::AD_TYPE_INTERS) reporter = _intersInvoker;
  if (video) reporter = _videoInvoker;
  if (adType == ZorAdResult::AD_TYPE_NATIVE) reporter = _bigNativeInvoker;

  if (eventType == ZorAdResult::AD_EVENT_SHOWED) {
    // Without this reset, the reward of the previous ad would still be set and would suppress fail
    // when this one closes unrewarded.
    if (video) _videoRewardFag = false;
    if (rewardInters) _intersRewardFag = false;
    if (adType == ZorAdResult::AD_TYPE_INTERS) Settle(_intersShowDelegate);
    if (reporter) reporter->InvokeOnShowSuccess();
  } else if (eventType == ZorAdResult::AD_EVENT_CLOSED) {
    if (video && !_videoRewardFag) Settle(_onVideoDelegate, false);
    if (rewardInters && !_intersRewardFag) Settle(_onRewardIntersDelegate, false);
    if (adType == ZorAdResult::AD_TYPE_INTERS) {
      // Read before Settle, which empties the field. "True" in the log line means that no callback
      // was waiting.
      const bool none = !_intersCloseDelegate;
      Settle(_intersCloseDelegate);
      Log(fmt::format("插页关闭回调{0}", BoolText(none)));
    } else if (adType == ZorAdResult::AD_TYPE_NATIVE) {
      const bool none = !_nativeCloseDelegate;
      Settle(_nativeCloseDelegate);
      Log(fmt::format("原生关闭回调{0}", BoolText(none)));
    }
    if (reporter) reporter->InvokeOnAdClosed();
  } else if (eventType == ZorAdResult::AD_EVENT_CLICK) {
    // Clicks are reported for interstitials and videos; those on banners and native ads are
    // dropped here.
    if (reporter && (reporter == _intersInvoker || reporter == _videoInvoker)) reporter->InvokeOnAdClicked();
  }
}

// --- analytics -----------------------------------------------------------------------------

KVItems ZorGoogleSdk::BackendItems(const KVItems& items) {
  // A new list is built, so the caller's items stay unchanged.
  KVItems data;
  for (const auto& [key, value] : items) {
    // An item without a value still has to reach the back end as something countable, hence the
    // number 1.
    if (std::holds_alternative<std::monostate>(value)) {
      data.Put(key, KVValue(1));
    } else if (IsNumber(value)) {
      data.Put(key, value);
    } else {
      // Whatever is neither absent nor a number is sent as its text.
      data.Put(key, MakeKVValue(ToText(value)));
    }
  }
  return data;
}

std::string ZorGoogleSdk::TrackPayload(const std::string& eventName, const KVItems& items, EventLevel level) {
  // The envelope is joined by hand, so the quotes around the event name have to come from ToJson,
  // which also handles characters that need escaping. With the name "start" and a level whose
  // number is 2, the result is {"eventName":"start","data":{...},"level":2}.
  return "{\"eventName\":" + ToJson(MakeKVValue(eventName)) + ",\"data\":" + BackendItems(items).ToJson() +
         ",\"level\":" + std::to_string(static_cast<int>(level)) + "}";
}

void ZorGoogleSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
  // The test comes first so that the items are not turned into JSON just for a line nobody logs.
  if (QuenorSdk::LOG_MODE) Log(fmt::format("Track，eventName:{0},items:{1},level:{2}", eventName, items.ToJson(), EnumName(level)));
  TamrelPlayerJava->Call("track", TrackPayload(eventName, items, level));
}

void ZorGoogleSdk::TrackUserProperty(const KVItems& items) {
  if (QuenorSdk::LOG_MODE) Log("TrackUserProperty，items:" + items.ToJson());
  // User properties go out as the bare data object, without the event name and level that Track
  // adds.
  TamrelPlayerJava->Call("trackUserSet", BackendItems(items).ToJson());
}

// --- network, remote configuration, review, app return -------------------------------------

NetworkType ZorGoogleSdk::NetworkTypeOf(const std::string& answer) {
  std::string upper = answer;
  // Upper-casing makes the match ignore case, so "wifi" and "4g" are recognised. The character is
  // taken as unsigned because toupper is undefined for negative values. The text must otherwise
  // match whole: "4G " with a trailing space ends as UnKnown.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (upper == "WIFI") return NetworkType::WIFI;
  if (upper == "5G") return NetworkType::_5G;
  if (upper == "4G") return NetworkType::_4G;
  if (upper == "3G") return NetworkType::_3G;
  if (upper == "2G") return NetworkType::_2G;
  if (upper == "NO") return NetworkType::NO;
  return NetworkType::UnKnown;
}

NetworkType ZorGoogleSdk::GetNetworkType() {
  Log("GetNetworkType");
  // An answer that is not a text (null) reads as "": UnKnown.
  return NetworkTypeOf(TamrelPlayerJava->CallReturn<std::string>("getNetworkType"));
}

void ZorGoogleSdk::RequestRemoteConfig(Callback<const std::string&> complete) {
  // A new request replaces the earlier callback, and an answer does not say which request it
  // belongs to.
  _remoteConfigResult = std::move(complete);
  Log("RequestRemoteConfig");
  TamrelPlayerJava->Call("reqRemoteConfig");
}

void ZorGoogleSdk::OnRemoteConfigResult(const std::string& config) {
  Log("OnRemoteConfigResult:" + config);
  // Kept: the facade's one-shot holder makes each request complete once.
  if (_remoteConfigResult) {
    // Runs a copy, because the callback may call RequestRemoteConfig again, and that would replace
    // the function object while it is still executing.
    const auto callback = _remoteConfigResult;
    callback(config);
  }
}

void ZorGoogleSdk::OpenNativeReview() {
  Log("OpenNativeReview");
  TamrelPlayerJava->Call("showReviewAlert");
}

void ZorGoogleSdk::OpenStore(const std::string& pkm) {
  Log("OpenStore,pkm:" + pkm);
  TamrelPlayerJava->Call("startAppStore", pkm);
}

void ZorGoogleSdk::OpenReview() {
  Log("OpenReview");
  OpenStore("");
}

void ZorGoogleSdk::SetInOutCallback(Callback<const std::string&> callback) {
  Log("SetInOutCallback...");
  // Stays set and runs for every message until replaced; passing an empty callback turns the
  // notices off.
  _inOutCallback = std::move(callback);
}

void ZorGoogleSdk::OnInOutResult(const std::string& text) {
  if (_inOutCallback) {
    // A copy again, so the callback may call SetInOutCallback from inside without destroying
    // itself while it runs.
    const auto callback = _inOutCallback;
    callback(text);
  }
}

}  // namespace Quenor
