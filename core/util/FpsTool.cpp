/*
 * Reads total memory, processor clock and display refresh rate from the machine and sorts them
 * into a frame-rate tier. A memory or clock figure that can't be read becomes 0, which fails the
 * thresholds of the tiers above Low, so a missing figure lowers the result instead of stopping the
 * call. The tier test is static and keeps no state; the overload that takes the specs also stores
 * the refresh rate.
 */
#include "core/util/FpsTool.h"

#include "engine/io/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace Vantor {

namespace {

constexpr int kTargetFrameRate = 60;

int readMemoryMB() {
  const auto text = engine::files::readText("/proc/meminfo");
  if (!text) return 0;
  std::istringstream lines(*text);
  std::string key;
  long long kiB = 0;
  // Each pass reads a name and its number; the ignore below then drops the unit, which would
  // otherwise be taken as the next name. 8000000 kB gives 7812.
  while (lines >> key >> kiB) {
    if (key == "MemTotal:") return static_cast<int>(kiB / 1024);
    lines.ignore(256, '\n');
  }
  return 0;
}

int readProcessorMHz() {
  // This file holds one number in kHz (2800000 gives 2800). Text that isn't a number parses as 0
  // and falls through to /proc/cpuinfo.
  if (const auto maxKHz = engine::files::readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
    const long long kHz = std::atoll(maxKHz->c_str());
    if (kHz > 0) return static_cast<int>(kHz / 1000);
  }
  const auto text = engine::files::readText("/proc/cpuinfo");
  if (!text) return 0;
  double fastest = 0.0;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon != std::string::npos) fastest = std::max(fastest, std::atof(line.c_str() + colon + 1));
  }
  return static_cast<int>(fastest);
}

int readRefreshRateHz() {
  SDL_DisplayMode mode{};
  // The display can be queried only once SDL's video subsystem is up, and SDL reports a rate of 0
  // when it is unspecified.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return kTargetFrameRate;
}

}  // namespace

DeviceSpecs DeviceSpecs::Read() { return {readMemoryMB(), readProcessorMHz(), readRefreshRateHz()}; }

void FpsTool::Init() { world().time().setTargetFrameRate(kTargetFrameRate); }

FpsLevel FpsTool::GetFpsLevel() { return GetFpsLevel(DeviceSpecs::Read()); }

FpsLevel FpsTool::GetFpsLevel(const DeviceSpecs& device) {
  rate = device.refreshRateHz;
  return TierOf(device);
}

FpsLevel FpsTool::TierOf(const DeviceSpecs& device) {
  const int memory = device.memoryMB;
  const int frequency = device.processorMHz;
  if (memory >= 6000 && frequency >= 2500 && device.refreshRateHz > 114) return FpsLevel::Best;
  // Also catches devices that miss Best on refresh rate alone: 8000 MB and 3000 MHz give High at
  // 90 Hz but Mid at 60 Hz.
  if (memory >= 5000 && frequency >= 2200) return device.refreshRateHz >= 85 ? FpsLevel::High : FpsLevel::Mid;
  if (frequency >= 2000 && memory >= 3500) return FpsLevel::Mid;
  return FpsLevel::Low;
}

}  // namespace Vantor
