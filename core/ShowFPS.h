#pragma once
// The frame-rate meter and diagnostics overlay. So far the meter, which sends the rate of
// every second of game time as EventEnum::FpsCalculate (the quality governor's only input),
// and the region label that ConfigCenter fills whenever the country id is set; the overlay
// and its other labels come with the developer tools.
#include "core/MonoSingleton.h"

#include <string>
#include <string_view>

class ShowFPS : public MonoSingleton<ShowFPS> {
 public:
  // Stores "当前地区" followed by the region id.
  void CountId(std::string_view id) { count_ID = std::string("当前地区") + std::string(id); }

  std::string count_ID;  // region label
  float fpsByDeltatime = 1;  // seconds per measurement
  float passedTime = 0;
  int frameCount = 0;
  float realtimeFPS = 0;

  // One frame of game time: counts it and, once a measurement is full, sends its rate.
  void GetFPS(float deltaTime);

 protected:
  void onUpdate() override;
};
