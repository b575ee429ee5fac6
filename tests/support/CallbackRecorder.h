#pragma once
// A behaviour that writes "<object>.<callback>" into a shared journal for order tests.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

// Put this base before WorldFixture so the journal outlives the World, whose destruction
// still writes onDisable/onDestroy entries.
struct JournalHolder {
  Journal journal;
};

class CallbackRecorder : public engine::Behaviour {
 public:
  explicit CallbackRecorder(Journal& journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}

  // Optional hooks run after the entry is written.
  std::function<void()> whenCreated, whenEnabled, whenStarted, whenUpdated, whenDisabled, whenDestroyed;

 protected:
  void onCreate() override { note("create", whenCreated); }
  void onEnable() override { note("enable", whenEnabled); }
  void onStart() override { note("start", whenStarted); }
  void onUpdate() override { note("update", whenUpdated); }
  void onLateUpdate() override { note("late", nullptr); }
  void onDisable() override { note("disable", whenDisabled); }
  void onDestroy() override { note("destroy", whenDestroyed); }
  void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur", nullptr); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume", nullptr); }

 private:
  void note(const char* callback, const std::function<void()>& then) {
    journal_.push_back((label_.empty() ? object().name() : label_) + "." + callback);
    if (then) then();
  }
  Journal& journal_;
  std::string label_;
};

}  // namespace testing_support
