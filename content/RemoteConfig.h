#pragma once
// The song order from the remote configuration. At start-up GetRemoteConfig asks the SDK facade
// (answer within 3 s, else ""); the answer's "rc_musiclist_142" order is applied to the
// catalogue when it belongs to the player's saved region, otherwise the region's default order
// (the AAKey table's DefOrder) is. Either way the applied list's name goes out as the analytics
// user property "rc_musiclist". Applying an order is what ends the start-up wait of "LoadHall".
//
// ParseRemoteStr(answer):
//   blank                                     -> default order, list name "default" + order
//   not a JSON object, no "rc_musiclist_142",
//   or an order shorter than two characters
//   or without a separator                     -> default order, list name "firebase_" + order
//   saved label blank or equal to the order's head (its first two characters):
//     saved "US" and a Spanish system language -> the "MX" default order ("firebase_...")
//     otherwise                                -> the remote order as written; ConfigCenter.AALable
//                                                 = head; a new-player token that is no catalogue
//                                                 id takes the default order's new-player song
//   another region's order                     -> default order ("firebase_...")
// The default order is the AAKey row of the label (GetCountryID); a label without a row takes
// the "US" row. Main thread only.
#include "core/MonoSingleton.h"

#include <string>
#include <string_view>

class RemoteConfig : public MonoSingleton<RemoteConfig> {
 public:
  static constexpr double kAnswerSeconds = 3.0;
  static constexpr std::string_view kOrderKey = "rc_musiclist_142";

  // Sends the request, unless one is on its way.
  void GetRemoteConfig();
  void ParseRemoteStr(std::string_view remote_str);
  void GetDefOrder(bool us_to_mx);

  std::string listName;
  float loadTime = 0;  // real time since start-up when the request was sent
  float endTime = 0;   // seconds from the request to the applied order
  bool has_remote = false;

 private:
  void GetConfig();
  void Apply(const std::string& order, std::string_view starterFallback = {});
  void Report();

  bool waiting_ = false;
};
