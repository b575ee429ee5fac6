/*
 * Records a host call, then picks its outcome from maps the test has filled: a planned failure
 * first, then the method's queue of answers, and an empty result when there is neither. The maps
 * are keyed by method name alone, so the activity and the ad bridge share an entry for the same
 * name.
 */
#include "engine/host/ScriptedHost.h"

#include "engine/core/Log.h"
#include "engine/host/HostMessages.h"

namespace engine {

// The header spells the name out without including HostMessages.h; the build stops here if the two
// differ.
static_assert(ScriptedHost::kCallbackObjectName == kHostCallbackObject);

void ScriptedHost::answer(std::string method, HostResult result) { script_[std::move(method)] = {std::move(result)}; }

void ScriptedHost::answerSequence(std::string method, std::vector<HostResult> results) {
  script_[std::move(method)] = std::deque<HostResult>(results.begin(), results.end());
}

void ScriptedHost::failOn(std::string method, std::string message, int times) {
  failures_[std::move(method)] = Failure{std::move(message), times};
}

void ScriptedHost::setPackagedAssets(std::string dir, std::vector<std::string> names) {
  packaged_[std::move(dir)] = std::move(names);
}

void ScriptedHost::postMessage(std::string method, std::string text, std::string objectName) {
  postHostMessage(world_, std::move(objectName), std::move(method), std::move(text));
}

void ScriptedHost::postMalformed(std::string method, std::string objectName) {
  postMessage(std::move(method), "{\"eventType\":\"onAdShow\",\"adType\":", std::move(objectName));
}

std::vector<HostCall> ScriptedHost::callsOf(std::string_view method) const {
  std::vector<HostCall> found;
  for (const auto& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::vector<std::string> ScriptedHost::listPackagedAssets(std::string_view dir) {
  const auto it = packaged_.find(dir);
  return it == packaged_.end() ? std::vector<std::string>{} : it->second;
}

HostResult ScriptedHost::invoke(const HostCall& call, HostReturn /*returns*/) {
  calls_.push_back(call);
  log::debug("host", "scripted call {}", call.describe());
  // A failure uses up no scripted answer. With times 2, the first call leaves 1 and the second
  // reaches 0 and erases the entry; a negative count is never lowered.
  if (auto it = failures_.find(call.method); it != failures_.end() && it->second.remaining != 0) {
    const std::string message = it->second.message;
    if (it->second.remaining > 0 && --it->second.remaining == 0) failures_.erase(it);
    throw HostCallError(message);
  }
  const auto it = script_.find(call.method);
  if (it == script_.end() || it->second.empty()) return std::monostate{};
  HostResult result = it->second.front();
  // The last answer stays queued: a script of A, B gives A, B, B.
  if (it->second.size() > 1) it->second.pop_front();
  return result;
}

}  // namespace engine
