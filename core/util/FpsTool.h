#pragma once
// The frame-rate target and a device tier test.
#include "core/MonoSingleton.h"

namespace Vantor {

enum class QualityLevel { Low = 0, Mid = 1, High = 2, Best = 3 };
enum class FpsLevel { Low = 0, Mid = 1, High = 2, Best = 3 };

// What the tier test reads of the device.
struct DeviceSpecs {
  int memoryMB = 0;
  int processorMHz = 0;
  int refreshRateHz = 0;

  // This machine: memory from /proc/meminfo, the fastest processor clock from cpufreq or
  // /proc/cpuinfo, the refresh rate of the display (60 when there is no display).
  [[nodiscard]] static DeviceSpecs Read();
};

class FpsTool : public MonoSingleton<FpsTool> {
 public:
  // Nothing sets it; the quality governor and the debug panel report it.
  QualityLevel nowlevel = QualityLevel::Low;
  int rate = 0;  // the refresh rate last read

  // Sets the app's frame-rate target to 60 frames per second.
  void Init();
  // This device's tier; keeps its refresh rate in `rate`.
  [[nodiscard]] FpsLevel GetFpsLevel();
  [[nodiscard]] FpsLevel GetFpsLevel(const DeviceSpecs& device);
  [[nodiscard]] static FpsLevel TierOf(const DeviceSpecs& device);
  void SetQualitySettings() {}
};

}  // namespace Vantor
