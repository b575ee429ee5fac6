/*
 * Runs the loading sequence between boot and the first playable scene. The start hook and the
 * LoadHall event both enter StartLoad, which asks ConfigCenter for the content label; its callback
 * enters StartInit, which starts the CheckNet routine. CheckNet waits for the catalogue, stores
 * the label through GetConfig, waits for the roads and hands over to LoadHall. That last routine
 * chooses the song, waits for the progress bar, reports the loading time and requests the scene
 * named by afterLoading.
 */
#include "scenes/roots/LoadHallScene.h"

#include "content/FreeMidiInfo.h"
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/assets/MyAAManager.h"
#include "core/SavedPrefs.h"
#include "core/scene/LoadHallPanel.h"
#include "core/scene/PanelManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "platform/DiVudAdedure.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Vantor {
namespace {

std::string lowerCase(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// In double, so that 3.46 s gives 3.4 and 0.7 s gives 0.7; the slack absorbs the sum of
// fixed steps landing a hair under a whole tenth.
float LoadHallScene::LoadingSeconds(double start, double end) {
  // If 0.7 s arrives as 0.69999999999, scaling gives 6.9999999999, the slack lifts it just over 7,
  // and the floor yields 0.7 instead of 0.6.
  return static_cast<float>(std::floor((end - start) * 10.0 + 1e-9) / 10.0);
}

void LoadHallScene::OnSceneCreate() {
  SceneState::OnSceneCreate();
  // Set once per scene creation, so a retry through StartLoad does not reset it and the reported
  // time covers earlier attempts too.
  starttime = world().time().time();
  EventCenter::AddListener(EventEnum::LoadHall, {this, &LoadHallScene::StartLoad});
}

void LoadHallScene::OnSceneStart() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::启动游戏加载);
    analytics.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::view_state, EnumDotData::首帧);
  } else {
    analytics.DotEvent(EnumDotEvent::startAPP_loading, EnumDotItem::view_state, EnumDotData::fast);
  }
  StartLoad({});
}

void LoadHallScene::OnSceneDestroy() {
  if (PanelManager* panels = PanelManager::Instance()) panels->CloseAllPanel();
}

void LoadHallScene::StartLoad(const EventPayload&) {
  if (loadhall) {
    loadhall->OpenValue();
  } else {
    engine::log::error("boot", "LoadHall has no loading panel");
  }
  ConfigCenter& config = *ConfigCenter::Instance();
  // A road load that failed on an earlier attempt is started again with the rest.
  config.RetryRoadLoad();
  // The callback keeps a Ref and tests it, because the label may be decided after this object is
  // gone.
  config.GetAALable([self = engine::Ref<LoadHallScene>(this)] {
    if (self) self->StartInit();
  });
}

void LoadHallScene::StartInit() {
  // A retry can arrive while an earlier CheckNet is still waiting. Without this stop, two
  // sequences could run side by side and both request the next scene.
  stopAllRoutines();
  startRoutine(CheckNet());
}

engine::Routine LoadHallScene::CheckNet() {
  MusicCenter& music = *MusicCenter::Instance();
  music.CreateMusicInfos();
  while (!music.musicInitSuccess) co_await engine::wait::seconds(0.1);
  co_await GetConfig();
  while (!ConfigCenter::Instance()->SplineComputerloadstate) co_await engine::wait::nextFrame();
  co_await LoadHall();
}

engine::Routine LoadHallScene::GetConfig() {
  ConfigCenter& config = *ConfigCenter::Instance();
  // The label is already decided here, since CheckNet starts only from its callback. A label of
  // "US" stores "rc_musiclist_US" and sets the country id to "us".
  core::SavedPrefs::of(world()).setEncString("user_config", "rc_musiclist_" + config.AALable);
  config.country_ID(lowerCase(config.AALable));
  co_await engine::wait::nextFrame();
}

engine::Routine LoadHallScene::LoadHall() {
  MusicCenter& music = *MusicCenter::Instance();
  const bool newPlayer = ConfigCenter::Instance()->IsNewPlayer();
  if (newPlayer && FreeMidiInfo::tuijInfo()) {
    music.musicItem = FreeMidiInfo::tuijInfo();
  } else {
    // An order without a starter song leaves a new player one picked like everyone else's.
    if (newPlayer) engine::log::warn("boot", "no starter song in the song order; picking one from the order");
    music.GetToGameMusic();
    // Reached only by returning players; a new player skips this Init with or without a starter
    // song.
    if (!newPlayer) MyAAManager::Instance()->Init();
  }
  if (!loadhall || !loadhall->slider) {
    engine::log::error("boot", "LoadHall has no progress bar; going on to LoadGame");
  } else {
    // The panel and slider are tested again on each frame, as either may disappear during the
    // wait. Losing one ends the wait instead of blocking the load.
    loadhall->SetValue();
    while (loadhall && loadhall->slider && loadhall->slider->value() < 1.0f) co_await engine::wait::nextFrame();
  }
  endtime = world().time().time();
  const float seconds = LoadingSeconds(starttime, endtime);
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  const bool pormel = analytics.DotT() == DotType::pormel;
  analytics.DoEventMultiple(EnumDotEvent::startAPP_loading,
                            {EnumDotItem::view_state, pormel ? EnumDotData::尾帧 : EnumDotData::end,
                             EnumDotItem::loading_time, seconds});
  co_await engine::wait::nextFrame();
  world().loadScene(afterLoading);
  object().setActive(false);
}

}  // namespace Vantor
