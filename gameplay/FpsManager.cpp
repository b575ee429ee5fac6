/*
 * Collects frame-rate samples from the event bus into a running average and lowers the run's
 * effects when that average is poor. The drop can come from three places: the saved flag in
 * onStart, the third sample, or DotFps. Each clears setlow, which is true only while a drop is
 * still open, so they do not repeat one another.
 */
#include "gameplay/FpsManager.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/util/Rounding.h"
#include "core/util/FpsTool.h"
#include "engine/core/Log.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/MyDotDataStr.h"
#include "platform/DiVudAdedure.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

std::string_view qualityName(Vantor::QualityLevel level) {
  switch (level) {
    case Vantor::QualityLevel::Low: return "Low";
    case Vantor::QualityLevel::Mid: return "Mid";
    case Vantor::QualityLevel::High: return "High";
    case Vantor::QualityLevel::Best: return "Best";
  }
  return "Low";
}

std::string songName() {
  const MusicCenter* music = MusicCenter::Instance();
  return music && music->musicItem ? music->musicItem->musicName : std::string();
}

}  // namespace

void FpsManager::onCreate() {
  Count = 0;
  num = 0;
  EventCenter::AddListener(EventEnum::FpsCalculate, EventListener(this, &FpsManager::FpsCalculate));
}

void FpsManager::onStart() {
  instance = this;
  ConfigCenter* config = ConfigCenter::Instance();
  if (config && config->LowFpsUser()) {
    SetVeryLowQuality();
    setlow = false;
  }
}

void FpsManager::onDestroy() {
  // The listener is matched by object and method, so this pair has to stay the same as in
  // onCreate.
  EventCenter::RemoveListener(EventEnum::FpsCalculate, EventListener(this, &FpsManager::FpsCalculate));
  if (instance.get() == this) instance.reset();
}

void FpsManager::FpsCalculate(const EventPayload& obj) {
  const float* fps = obj.get<float>();
  if (!fps || !std::isfinite(*fps)) {
    engine::log::warn("quality", "frame-rate sample without a finite number; ignored");
    return;
  }
  sample(*fps);
}

void FpsManager::sample(float fps) {
  realtimeFPS = fps;
  Count += 1;
  num += fps;
  // Samples of 18, 19 and 20 give 57 / 3 = 19 and cause the drop below; 25, 18 and 20 give 21 and
  // leave the run as it is.
  jun = core::RoundTenths(num / static_cast<float>(Count));
  // The decision is taken on the third second only; later samples just keep the average.
  if (setlow && jun < 20 && Count == 3) {
    setlow = false;
    SetVeryLowQuality();
  }
}

void FpsManager::SetVeryLowQuality() {
  ConfigCenter* config = ConfigCenter::Instance();
  // The flag is saved for later runs; without a ConfigCenter the hub is still set low, but nothing
  // is saved.
  if (config) config->LowFpsUser(true);
  if (GameScriptNodeManager* hub = GameScriptNodeManager::Instance()) hub->SetLow();
  if (config && !config->blockEffLow.empty()) config->blockEffLow.invoke();
}

void FpsManager::DotFps() {
  // Before the first sample jun is still 10000, so a report without samples never lowers the
  // quality.
  if (setlow && jun < 20) {
    setlow = false;
    SetVeryLowQuality();
  }
  report();
}

void FpsManager::report() const {
  Vantor::DiVudAdedure* dot = Vantor::DiVudAdedure::Instance();
  if (!dot) return;
  const std::string name = songName();
  // The two report types carry different fields, and any other type sends nothing. The quality
  // level reads Low when there is no FpsTool.
  switch (dot->DotT()) {
    case Vantor::DotType::pormel: {
      const std::string bucket(MyDotDataStr::BucketText(jun));
      const MusicCenter* music = MusicCenter::Instance();
      dot->SetUserProperty({"fps_scope", bucket});
      dot->DoEventMultiple("level", {"level_name", name, "level_id", music ? music->music_level_id : 0, "level_fps", jun});
      break;
    }
    case Vantor::DotType::shushu: {
      dot->DoEventMultiple("game_play", {"music_name", name, "music_fps", jun});
      const Vantor::FpsTool* tool = Vantor::FpsTool::Instance();
      const std::string level(qualityName(tool ? tool->nowlevel : Vantor::QualityLevel::Low));
      dot->SetUserProperty({"fps_scope", MyDotDataStr::BucketName(jun), "game_performance", level});
      break;
    }
  }
}
