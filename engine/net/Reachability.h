#pragma once
// Whether the internet looks reachable, for "can this start without a download?" decisions.
// It never sends anything: in Auto mode the answer is whether some network interface other
// than loopback is up with an address (a cheap local check, refreshed on every call; it can be
// wrong behind a captive portal, which the download itself then reports). A setting can force
// the answer, so headless runs and tests against the loopback content server are
// deterministic.
#include <optional>
#include <string_view>

namespace engine {

enum class ReachabilityMode { Auto, Reachable, Unreachable };

// "auto", "reachable", "unreachable"; anything else logs a warning and gives std::nullopt.
[[nodiscard]] std::optional<ReachabilityMode> parseReachabilityMode(std::string_view text);

class Reachability {
 public:
  explicit Reachability(ReachabilityMode mode = ReachabilityMode::Auto) : mode_(mode) {}

  [[nodiscard]] bool internetReachable() const;

  void setMode(ReachabilityMode mode) { mode_ = mode; }
  [[nodiscard]] ReachabilityMode mode() const { return mode_; }

  // The Auto check by itself.
  [[nodiscard]] static bool hasNonLoopbackInterface();

 private:
  ReachabilityMode mode_;
};

}  // namespace engine
