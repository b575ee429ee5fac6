/*
 * Plays the Android host on the desktop: invoke records a call, routes it by target to the ad or
 * activity handler, and fits the result to the kind of answer asked for. Handlers that answer
 * later go through postLater, which queues a message at once or keeps it in timers_ until tick
 * finds it due. The ad on screen is held in open_ with a serial number, and its timed events carry
 * that number so they can be cancelled or told apart from those of another ad. Everything shares
 * the World's main-thread queue and its unscaled clock.
 */
#include "engine/host/SimulatedHost.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/host/HostMessages.h"
#include "engine/io/Files.h"
#include "engine/platform/SpawnDetached.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct AdMethod {
  std::string_view method;
  std::string_view type;
};

constexpr std::array<AdMethod, 6> kShows{{
    {"showBannerAd", "banner"},
    {"showInterstitialAd", "inters"},
    {"showRewardAd", "reward"},
    {"showRewardInterstitialAd", "rewardInters"},
    {"showNativeAd", "native"},
    {"showTemplateAd", "template"},
}};

// "patch" has a flag but no show method, and "banner" a show method but no flag.
constexpr std::array<AdMethod, 6> kFlags{{
    {"isIntersFlag", "inters"},
    {"isRewardFlag", "reward"},
    {"isRewardIntersFlag", "rewardInters"},
    {"isNativeFlag", "native"},
    {"isTemplateFlag", "template"},
    {"getPatchFlag", "patch"},
}};

// An empty result means the method is not in the table, so no table entry may have an empty type.
std::string_view typeOf(const auto& table, std::string_view method) {
  for (const auto& each : table) {
    if (each.method == method) return each.type;
  }
  return {};
}

bool isRewardKind(std::string_view type) { return type == "reward" || type == "rewardInters"; }

std::string firstStringArg(const HostCall& call) {
  const auto* text = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args.front());
  return text ? *text : std::string();
}

}  // namespace

SimulatedHost::SimulatedHost(World& world, bool openBrowser)
    : world_(world), openBrowser_(openBrowser), appender_(world.mainThread()) {
  // Without a data directory the path stays empty, which appendAnalytics takes as the sign to
  // write nothing.
  if (!world.dataDir().empty()) analyticsFile_ = world.dataDir() / "analytics.jsonl";
  readSettings();
}

SimulatedHost::~SimulatedHost() = default;

void SimulatedHost::readSettings() {
  const Settings& s = world_.settings();
  for (const std::string_view type : {"banner", "inters", "reward", "native"}) ready_[std::string(type)] = true;
  for (const std::string_view type : {"rewardInters", "template", "patch"}) ready_[std::string(type)] = false;
  // Only types already in the map are looked up in the settings, so a new ad type needs a default
  // above.
  for (auto& [type, ready] : ready_) ready = s.getBool("host.ads." + type, ready);
  showSeconds_ = std::max(0.0, s.getNumber("host.ads.showSeconds", showSeconds_));
  autoClose_ = s.getBool("host.ads.autoClose", autoClose_);
  failWhenNotReady_ = s.getBool("host.ads.failWhenNotReady", failWhenNotReady_);
  remoteDelay_ = std::max(0.0, s.getNumber("host.remoteConfig.delaySeconds", remoteDelay_));
  const std::string mode = s.getString("host.remoteConfig.mode", "delayed");
  if (mode == "never") {
    remoteMode_ = RemoteMode::Never;
  } else if (mode == "twice") {
    remoteMode_ = RemoteMode::Twice;
  } else if (mode != "delayed") {
    log::warn("host", "host.remoteConfig.mode \"{}\" is not delayed, never or twice; using delayed", mode);
  }
  networkType_ = s.getString("host.networkType", networkType_);
  appReturnText_ = s.getString("host.appReturnText", appReturnText_);
  if (const nlohmann::json* listing = s.find("host.packagedAssets")) {
    if (!listing->is_object()) {
      log::warn("host", "host.packagedAssets must be an object of folder -> file names; ignored");
    } else {
      for (const auto& [dir, names] : listing->items()) {
        std::vector<std::string> files;
        if (names.is_array()) {
          for (const auto& name : names) {
            if (name.is_string()) files.push_back(name.get<std::string>());
          }
        }
        // ["a.bundle", 3] keeps one name out of two and warns; a value that is not an array warns
        // and leaves the folder with an empty list.
        if (!names.is_array() || files.size() != names.size()) {
          log::warn("host", "host.packagedAssets.{} must be an array of file names; non-names left out", dir);
        }
        packaged_[dir] = std::move(files);
      }
    }
  }
}

size_t SimulatedHost::countOf(std::string_view method) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.method == method; }));
}

std::vector<std::string> SimulatedHost::listPackagedAssets(std::string_view dir) {
  const auto it = packaged_.find(dir);
  return it == packaged_.end() ? std::vector<std::string>{} : it->second;
}

HostResult SimulatedHost::invoke(const HostCall& call, HostReturn returns) {
  calls_.push_back(call);
  log::debug("host", "simulated call {}", call.describe());
  HostResult result = call.target == HostTarget::AdBridge ? adBridgeCall(call) : activityCall(call);
  // A method with no answer of the requested kind still yields that kind: asking showBannerAd for
  // a bool gives false.
  if (returns == HostReturn::String && !std::holds_alternative<std::string>(result)) return std::string();
  if (returns == HostReturn::Bool && !std::holds_alternative<bool>(result)) return false;
  return result;
}

HostResult SimulatedHost::adBridgeCall(const HostCall& call) {
  if (const std::string_view type = typeOf(kFlags, call.method); !type.empty()) return ready_[std::string(type)];
  if (const std::string_view type = typeOf(kShows, call.method); !type.empty()) {
    showAd(std::string(type), firstStringArg(call));
  }
  return std::monostate{};
}

HostResult SimulatedHost::activityCall(const HostCall& call) {
  // The play services get the first chance at a call; the names below are reached only when they
  // decline it.
  if (HostResult served; play_.answer(call, served)) return served;
  if (call.method == "reqRemoteConfig") {
    requestRemoteConfig();
  } else if (call.method == "track" || call.method == "trackUserSet") {
    appendAnalytics(call);
  } else if (call.method == "getNetworkType") {
    return networkType_;
  } else if (call.method == "openURL") {
    openInBrowser(call);
  }
  return std::monostate{};
}

void SimulatedHost::openInBrowser(const HostCall& call) const {
  std::string url = firstStringArg(call);
  // "openURL" can also arrive through call(), which skips the check in openUrl, so the address is
  // checked again.
  if (!isWebUrl(url)) {
    log::warn("host", "openURL: not a web address; not opened");
    return;
  }
  if (!openBrowser_) {
    log::info("host", "openURL {} (headless: recorded, not opened)", url);
    return;
  }
  // argv, not a shell line: the address cannot become a command. xdg-open hands the address to
  // the browser and returns; its exit is reaped by the spawned-process helper.
  if (!spawnDetached({"xdg-open", std::move(url)})) log::warn("host", "openURL: xdg-open could not be started");
}

// --- ads -------------------------------------------------------------------------------------

std::optional<SimulatedHost::OpenAd> SimulatedHost::openAd() const { return open_; }

void SimulatedHost::postAdEvent(const std::string& event, const std::string& type, const std::string& placement,
                                double delay, int ad) {
  nlohmann::ordered_json payload = {{"eventType", event}, {"adType", type}, {"adId", placement}};
  postLater("OnAdResult", payload.dump(), delay, ad);
}

void SimulatedHost::showAd(const std::string& type, const std::string& placement) {
  // The flag is read but not used up by a show, so a ready type stays ready for the next one.
  if (!ready_[type]) {
    log::debug("host", "no {} ad ready", type);
    if (failWhenNotReady_) postAdEvent("onAdFailed", type, placement, 0.0, 0);
    return;
  }
  postAdEvent("onAdShow", type, placement, 0.0, 0);
  // A banner never becomes the open ad, so it neither closes a fullscreen ad nor gets a close
  // event.
  if (type == "banner") return;
  if (open_) closeAd(false);  // a new fullscreen ad replaces the one on screen
  open_ = OpenAd{type, placement};
  // A fresh serial per ad lets tick ignore a close that belongs to an earlier ad.
  openSerial_ = nextSerial_++;
  if (!autoClose_) return;
  // Posted before the close: both fall due after the same delay, and the stable sort in tick keeps
  // the reward first.
  if (isRewardKind(type)) postAdEvent("onAdReward", type, placement, showSeconds_, openSerial_);
  postAdEvent("onAdClose", type, placement, showSeconds_, openSerial_);
}

void SimulatedHost::closeAd(bool rewarded) {
  if (!open_) return;
  // Copied because the events below still need the type and placement after open_ is reset.
  const OpenAd ad = *open_;
  // Drops the automatic reward and close, which would otherwise arrive a second time. This must
  // run before openSerial_ becomes 0, since 0 would match timers that belong to no ad, such as a
  // pending remote configuration.
  std::erase_if(timers_, [&](const Timed& t) { return t.ad == openSerial_; });
  open_.reset();
  openSerial_ = 0;
  if (rewarded && isRewardKind(ad.type)) postAdEvent("onAdReward", ad.type, ad.placement, 0.0, 0);
  postAdEvent("onAdClose", ad.type, ad.placement, 0.0, 0);
}

// --- remote configuration, analytics, app return ---------------------------------------------

void SimulatedHost::requestRemoteConfig() {
  if (remoteMode_ == RemoteMode::Never) return;
  const std::string file = world_.settings().getString("host.remoteConfig.file", "");
  std::string text = "{}";
  if (!file.empty()) {
    // The file is read anew for each request, so an edit shows in the next answer. Its text is
    // passed on unchanged once it parses as JSON.
    if (auto content = files::readText(file)) {
      if (nlohmann::json::accept(*content)) {
        text = std::move(*content);
      } else {
        log::warn("host", "remote configuration {} is not valid JSON; answering {{}}", file);
      }
    } else {
      log::warn("host", "remote configuration {} cannot be read; answering {{}}", file);
    }
  }
  postLater("OnRemoteResult", text, remoteDelay_);
  // With the default delay of 0.2 the same text arrives at 0.2 and again at 0.4 seconds.
  if (remoteMode_ == RemoteMode::Twice) postLater("OnRemoteResult", text, remoteDelay_ * 2);
}

void SimulatedHost::appendAnalytics(const HostCall& call) {
  if (analyticsFile_.empty()) {
    log::warn("host", "no data directory: {} not written", call.method);
    return;
  }
  const std::string argument = firstStringArg(call);
  nlohmann::ordered_json line = {{"method", call.method}, {"time", world_.time().realtimeSinceStartup()}};
  // Parsing without exceptions marks bad input as discarded. The argument {"a":1} is stored as an
  // object under "data", while a plain word is stored as a string.
  auto data = nlohmann::json::parse(argument, nullptr, false);
  if (data.is_discarded()) {
    log::warn("host", "{} argument is not JSON; kept as text", call.method);
    line["data"] = argument;
  } else {
    line["data"] = std::move(data);
  }
  const std::string text = line.dump() + "\n";
  // The callback captures nothing, so a late result does not depend on this host still existing.
  appender_.appendRolling(analyticsFile_, std::vector<std::uint8_t>(text.begin(), text.end()), kAnalyticsMaxBytes,
                          [](const AppendResult& result) {
                            if (!result.ok) {
                              log::warn("host", "analytics line not written to {}: {}", result.path.string(),
                                        result.error);
                            }
                          });
}

void SimulatedHost::onFocusRegained() {
  // Recorded under a name in parentheses for countOf and calls(); the first gain is counted too,
  // though it posts nothing.
  calls_.push_back(HostCall{HostTarget::Activity, "(focus regained)", {}});
  // The window's first focus is the start, not a return: the SDK's answer object may not even
  // exist yet. Focus comes back only after it was lost, so every later gain is a return.
  if (!hadFocus_) {
    hadFocus_ = true;
    return;
  }
  postLater("OnInOutResult", appReturnText_, 0.0);
}

// --- timed messages --------------------------------------------------------------------------

void SimulatedHost::postLater(std::string method, std::string text, double delay, int ad) {
  // Without a delay the message skips timers_ and goes straight to the main-thread queue, where
  // closeAd cannot withdraw it.
  if (delay <= 0.0) {
    postHostMessage(world_, std::string(kHostCallbackObject), std::move(method), std::move(text));
    return;
  }
  // Unscaled time keeps the delay independent of the game's time scale: 0.2 asked for at 12.5
  // falls due at 12.7.
  timers_.push_back(Timed{world_.time().unscaledTime() + delay, std::move(method), std::move(text), ad});
  scheduleTick();
}

void SimulatedHost::scheduleTick() {
  // At most one tick is queued at a time, however many timers are waiting.
  if (ticking_) return;
  ticking_ = true;
  // The World outlives the host, so a queued tick may run after the host is gone. alive_ dies with
  // the host, and the expired weak pointer then keeps the lambda from touching this.
  world_.mainThread().post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) tick();
  });
}

void SimulatedHost::tick() {
  // Cleared before anything is delivered, so a receiver whose call adds a timer can queue the next
  // tick.
  ticking_ = false;
  const double now = world_.time().unscaledTime();
  // Due messages go out in the order they were scheduled.
  std::vector<Timed> due;
  // Due entries leave timers_ before delivery, because a receiver may call the host and change
  // that list in the loop below.
  std::erase_if(timers_, [&](Timed& t) {
    if (!Time::reached(now, t.due)) return false;
    due.push_back(std::move(t));
    return true;
  });
  // When a late frame at 5.5 finds messages due at 5.4 and 5.2, the one due at 5.2 goes first;
  // equal times keep their scheduling order.
  std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
  for (const Timed& t : due) {
    // The ad is cleared before its close is delivered, so a receiver that shows the next ad from
    // onAdClose finds none open and triggers no extra close. The serial must match because an
    // earlier receiver in this loop may have opened another ad.
    if (t.ad != 0 && t.ad == openSerial_ && t.method == "OnAdResult" && t.text.find("onAdClose") != std::string::npos) {
      open_.reset();
      openSerial_ = 0;
    }
    deliverHostMessage(world_, kHostCallbackObject, t.method, t.text);
  }
  // Keeps checking while timers remain; if a delivery has already queued a tick, this does
  // nothing.
  if (!timers_.empty()) scheduleTick();
}

}  // namespace engine
