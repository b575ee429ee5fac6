#pragma once
// The Android host as the game sees it: calls into the host activity and its ad bridge by
// method name, with string, int and bool arguments and a string or bool answer. The host
// answers later by messages to a named scene object (engine/host/HostMessages.h).
//
// A failing host call throws HostCallError in the caller; the channel code decides what to
// catch (the ad bridge swallows, the activity does not). On Linux, SimulatedHost stands in;
// tests use ScriptedHost.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::string, int, bool>;
// What a host method gave back: nothing, a string or a bool.
using HostResult = std::variant<std::monostate, std::string, bool>;

enum class HostTarget { Activity, AdBridge };
enum class HostReturn { None, String, Bool };

[[nodiscard]] std::string_view hostTargetName(HostTarget target);
// The argument as text: strings as they are, ints in decimal, bools as "true"/"false".
[[nodiscard]] std::string hostArgText(const HostArg& arg);
// True for an http:// or https:// address with a host and no spaces or control characters:
// the only addresses the host hands to the system browser.
[[nodiscard]] bool isWebUrl(std::string_view url);

class HostCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One call as it reached the host, for records and logs.
struct HostCall {
  HostTarget target = HostTarget::Activity;
  std::string method;
  std::vector<HostArg> args;

  // "activity.startAppStore(com.example)"
  [[nodiscard]] std::string describe() const;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Each throws HostCallError when the host call fails. An answer of the wrong kind reads as
  // "" or false.
  void call(HostTarget target, std::string_view method, std::initializer_list<HostArg> args = {});
  [[nodiscard]] std::string callString(HostTarget target, std::string_view method,
                                       std::initializer_list<HostArg> args = {});
  [[nodiscard]] bool callBool(HostTarget target, std::string_view method, std::initializer_list<HostArg> args = {});
  // Opens `url` in the system browser: the activity call "openURL". Throws HostCallError, without
  // reaching the host, when `url` is not a web address (isWebUrl).
  void openUrl(std::string_view url);

  // The names of the app's packaged assets in `dir` ("aa/Android"); empty when there are none.
  [[nodiscard]] virtual std::vector<std::string> listPackagedAssets(std::string_view dir) = 0;

 protected:
  [[nodiscard]] virtual HostResult invoke(const HostCall& call, HostReturn returns) = 0;
};

}  // namespace engine
