#pragma once
// The desktop stand-in for the Android host. It answers ad flags, shows simulated ads, serves
// the remote configuration from a file, writes analytics to DATA_DIR/analytics.jsonl (kept
// under kAnalyticsMaxBytes: the file before is analytics.jsonl.1), answers
// the network type and the packaged-asset listing, posts the app-return message when the
// window regains focus, and records every call (in memory and at debug level).
//
// Its answers are messages to "(ondsdk_callback)" (engine/host/HostMessages.h):
//   OnAdResult      {"eventType": "onAdShow"|"onAdReward"|"onAdClose"|"onAdFailed",
//                    "adType": "banner"|"inters"|"reward"|"rewardInters"|"native"|"template",
//                    "adId": <the placement the show was given>}
//   OnRemoteResult  the remote configuration text
//   OnInOutResult   host.appReturnText
//
// Settings (world.settings(), read once at construction):
//   host.ads.<type>            bool: an ad of that type is ready ("banner", "inters", "reward",
//                              "native": true; "rewardInters", "template", "patch": false)
//   host.ads.showSeconds       unscaled seconds from onAdShow to onAdReward/onAdClose (1.0)
//   host.ads.autoClose         bool (true); false: an ad stays open until closeAd() is called
//                              (the window's ad overlay does that)
//   host.ads.failWhenNotReady  bool (true): showing an ad that is not ready posts onAdFailed;
//                              false: nothing is posted
//   host.remoteConfig.file     JSON file served by "reqRemoteConfig" (default: "{}")
//   host.remoteConfig.mode     "delayed" (default), "never" or "twice"
//   host.remoteConfig.delaySeconds   unscaled seconds before the answer (0.2)
//   host.networkType           the "getNetworkType" answer ("WIFI")
//   host.appReturnText         the OnInOutResult text ("")
//   host.packagedAssets        object: folder -> array of file names ({})
//
// "openURL" is recorded like every call; with `openBrowser` (the application passes it in a
// window, never headless) the address also goes to xdg-open, as one argument and no shell.
//
// Fullscreen ads (inters, reward, rewardInters, native, template) post onAdShow at once, then,
// after showSeconds, onAdReward (reward kinds only) and onAdClose. A banner posts onAdShow only.
// Game services, cross promotion, device queries and asset delivery: SimulatedPlayServices.
// Main thread only; the World must outlive the host.
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedPlayServices.h"
#include "engine/io/AsyncFileAppender.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

class SimulatedHost : public HostBridge {
 public:
  static constexpr std::uintmax_t kAnalyticsMaxBytes = 1 << 20;

  explicit SimulatedHost(World& world, bool openBrowser = false);
  ~SimulatedHost() override;
  SimulatedHost(const SimulatedHost&) = delete;
  SimulatedHost& operator=(const SimulatedHost&) = delete;

  struct OpenAd {
    std::string type;
    std::string placement;
  };
  // The fullscreen ad on screen, if any (for the window's ad overlay).
  [[nodiscard]] std::optional<OpenAd> openAd() const;
  // Ends the open ad now: onAdReward (reward kinds, when `rewarded`), then onAdClose.
  void closeAd(bool rewarded = true);

  // The application loop calls this whenever the window gains focus; every gain after the
  // first (that is, after a loss) posts an app return.
  void onFocusRegained();

  [[nodiscard]] const std::vector<HostCall>& calls() const { return calls_; }
  [[nodiscard]] size_t countOf(std::string_view method) const;
  [[nodiscard]] const std::filesystem::path& analyticsFile() const { return analyticsFile_; }
  // Analytics lines handed to the appender and not yet written.
  [[nodiscard]] size_t analyticsPending() const { return appender_.pending(); }

  [[nodiscard]] std::vector<std::string> listPackagedAssets(std::string_view dir) override;

 protected:
  [[nodiscard]] HostResult invoke(const HostCall& call, HostReturn returns) override;

 private:
  enum class RemoteMode { Delayed, Never, Twice };
  struct Timed {
    double due;
    std::string method;
    std::string text;
    int ad;  // the ad it belongs to; 0 for none
  };

  void readSettings();
  [[nodiscard]] HostResult adBridgeCall(const HostCall& call);
  [[nodiscard]] HostResult activityCall(const HostCall& call);
  void showAd(const std::string& type, const std::string& placement);
  void postAdEvent(const std::string& event, const std::string& type, const std::string& placement, double delay, int ad);
  void requestRemoteConfig();
  void appendAnalytics(const HostCall& call);
  void openInBrowser(const HostCall& call) const;
  void postLater(std::string method, std::string text, double delay, int ad = 0);
  void scheduleTick();
  void tick();

  World& world_;
  bool openBrowser_;
  AsyncFileAppender appender_;
  std::filesystem::path analyticsFile_;
  std::vector<HostCall> calls_;

  std::map<std::string, bool, std::less<>> ready_;
  double showSeconds_ = 1.0;
  bool autoClose_ = true;
  bool failWhenNotReady_ = true;
  std::string remoteConfigText_ = "{}";
  RemoteMode remoteMode_ = RemoteMode::Delayed;
  double remoteDelay_ = 0.2;
  std::string networkType_ = "WIFI";
  std::string appReturnText_;
  bool hadFocus_ = false;  // the first focus gain is the start, not a return
  std::map<std::string, std::vector<std::string>, std::less<>> packaged_;

  std::optional<OpenAd> open_;
  int openSerial_ = 0;
  int nextSerial_ = 1;
  std::vector<Timed> timers_;
  bool ticking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SimulatedPlayServices play_{world_, [this](std::string method, std::string text, double delay) {
                                postLater(std::move(method), std::move(text), delay);
                              }};
};

}  // namespace engine
