#pragma once
// A host for tests: records every call with its arguments, answers from a script, throws
// HostCallError where told to, and lets the test send messages (well-formed or not) to scene
// objects as the real host would.
#include "engine/host/HostBridge.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class ScriptedHost : public HostBridge {
 public:
  explicit ScriptedHost(World& world) : world_(world) {}

  // Every call of `method` answers `result`.
  void answer(std::string method, HostResult result);
  // Calls of `method` answer these in turn; the last one repeats once they are used up.
  void answerSequence(std::string method, std::vector<HostResult> results);
  // The next `times` calls of `method` (every call when negative) throw HostCallError(message).
  void failOn(std::string method, std::string message, int times = -1);
  void setPackagedAssets(std::string dir, std::vector<std::string> names);

  // Posts a message as the host does (delivered at the next drain of the main-thread queue).
  void postMessage(std::string method, std::string text, std::string objectName = std::string(kCallbackObjectName));
  // Posts a text that is not valid JSON to a method whose messages carry JSON.
  void postMalformed(std::string method, std::string objectName = std::string(kCallbackObjectName));

  [[nodiscard]] const std::vector<HostCall>& calls() const { return calls_; }
  [[nodiscard]] std::vector<HostCall> callsOf(std::string_view method) const;
  [[nodiscard]] size_t countOf(std::string_view method) const { return callsOf(method).size(); }
  void clearCalls() { calls_.clear(); }

  [[nodiscard]] std::vector<std::string> listPackagedAssets(std::string_view dir) override;

  static constexpr std::string_view kCallbackObjectName = "(ondsdk_callback)";

 protected:
  [[nodiscard]] HostResult invoke(const HostCall& call, HostReturn returns) override;

 private:
  struct Failure {
    std::string message;
    int remaining;
  };

  World& world_;
  std::vector<HostCall> calls_;
  std::map<std::string, std::deque<HostResult>, std::less<>> script_;
  std::map<std::string, Failure, std::less<>> failures_;
  std::map<std::string, std::vector<std::string>, std::less<>> packaged_;
};

}  // namespace engine
