#pragma once
// The frame-rate meter and diagnostics overlay. So far only the region label that
// ConfigCenter fills whenever the country id is set; the meter, the overlay and its other
// labels come with the developer tools.
#include "core/MonoSingleton.h"

#include <string>
#include <string_view>

class ShowFPS : public MonoSingleton<ShowFPS> {
 public:
  // Stores "当前地区" followed by the region id.
  void CountId(std::string_view id) { count_ID = std::string("当前地区") + std::string(id); }

  std::string count_ID;  // region label
};
