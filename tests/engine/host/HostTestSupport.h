#pragma once
// A receiver that notes every host message it hears, with the frame it arrived in.
#include "engine/host/HostMessages.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace host_test {

struct Heard {
  std::string method;
  std::string text;
  std::uint64_t frame;
};

class Listener : public engine::Behaviour, public engine::HostMessageReceiver {
 public:
  explicit Listener(std::vector<Heard>& heard) : heard_(heard) {}
  void onHostMessage(std::string_view method, std::string_view text) override {
    heard_.push_back({std::string(method), std::string(text), world().time().frameCount()});
  }

 private:
  std::vector<Heard>& heard_;
};

// The "(ondsdk_callback)" object with one listener.
inline Listener& makeCallbackObject(engine::World& world, std::vector<Heard>& heard) {
  auto& object = world.createObject(std::string(engine::kHostCallbackObject));
  return object.addComponent<Listener>(heard);
}

// "eventType/adType/adId" of an OnAdResult text.
inline std::string adEvent(const Heard& heard) {
  const auto json = nlohmann::json::parse(heard.text, nullptr, false);
  if (heard.method != "OnAdResult" || !json.is_object()) return "not an ad event: " + heard.method;
  return json.value("eventType", "?") + "/" + json.value("adType", "?") + "/" + json.value("adId", "?");
}

}  // namespace host_test
