#pragma once
// The controller of "LoadGame": picks the road and the difficulty rule, fetches the song's
// cover, audio and chart, parses the chart, lays out the level and loads "Game", showing a
// progress bar, with a ten-second time-out and a network-error panel with retry.
//
// One attempt (OnStart, again after every retry):
//   InitData (road, rule draw, looks) -> cover -> LoadDownTask (bar 0 -> 0.7 over 5 s; the
//   audio and chart requests, or the panel when there is no network and no local copy)
//   -> the level-entry routine.
// Arrivals set isLoadClipOk / isLoadJsonOk (a chart that does not parse has not arrived); the
// first frame with both clears them and runs the generator, which sets isPosOk; isPosOk
// tweens the bar to 1 in 0.3 s; the entry routine waits for a full bar, sets the finish
// (ConfigCenter.level_end_len), reports the loading time and loads "Game".
//
// Time-out: loadTime adds up frame time from the scene's start. At 10 s, the first time in the
// scene, analytics name what has not arrived; then every routine stops (the entry routine too,
// even while the bar fills), loadTime restarts and the panel opens. The timer stands while the
// panel is up, so each retry gets its own ten seconds. Retry does nothing while the device is
// offline; else the panel shrinks away and OnStart runs again.
//
// clipArrived / jsonArrived record what arrived in the current attempt: unlike the two flags
// above they are not consumed by the generator, so the time-out names what really failed.
// Arrivals from an attempt before a retry are dropped, and a retry gives up the earlier
// attempt's unfinished downloads so that it starts its own.
//
// While the audio and the chart are on their way the scene holds a wall-clock wait, so that a
// headless run lets the downloads and the decoding finish instead of racing game time past them
// (engine/core/WallClockWaits.h); the wait ends when both have come or failed, or at the
// time-out. Main thread only.
#include "core/BlockRule.h"
#include "core/NanduEnum.h"
#include "engine/core/WallClockWaits.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/LevelSetup.h"
#include "gameplay/LoadingContent.h"
#include "gameplay/RandomSource.h"
#include "gameplay/Rhythm.h"

#include <memory>
#include <string>
#include <vector>

class MusicItem;

namespace engine::ui {
class Button;
class RawImage;
class Slider;
class Text;
}  // namespace engine::ui

class Loading : public engine::Behaviour {
 public:
  static constexpr float kTimeOut = 10;        // s from the start of an attempt
  static constexpr float kFirstStretch = 0.7f;  // where the bar creeps to while loading
  static constexpr float kCreepTime = 5;
  static constexpr float kFillTime = 0.3f;
  static constexpr float kPanelTime = 0.2f;

  // The live scene's controller, nullptr outside "LoadGame".
  [[nodiscard]] static Loading* Instance() { return instance_.get(); }

  // Scene references (set by the scene builder before the first frame). NetERR's first child
  // is the dialog body, which scales in and out.
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Text> loadValue;
  engine::Ref<engine::ui::RawImage> fm;
  engine::Ref<engine::SceneObject> NetERR;
  engine::Ref<engine::ui::Button> NetRetry;

  engine::TweenHandle tw;
  bool isLoadClipOk = false;
  bool isLoadJsonOk = false;
  bool isPosOk = false;
  bool is_net_fail = false;
  bool isFail = false;
  bool clipArrived = false;
  bool jsonArrived = false;
  float loadTime = 0;
  double starTime = 0;  // game time of the attempt's start
  std::shared_ptr<std::vector<Rhythm>> list;
  NanduEnum nownandu = NanduEnum::Easy;
  int retryCount = 0;

  // Before the first frame: where the song comes from (default MusicCenterContent) and the
  // random source of the rule draw and the generator (default seeded from entropy).
  void UseContent(std::unique_ptr<LoadingContent> content);
  void UseRandom(std::unique_ptr<RandomSource> random);

  void OnStart();
  void InitData();
  void LoadDownTask();
  void OpenNetErr();
  // The retry button's handler.
  void OnRetry();

  // The rule draw of the current song, as InitData makes it.
  [[nodiscard]] BlockRule GetGameRule(int idx);
  [[nodiscard]] int GetMoveCount();
  [[nodiscard]] bool GetHasLineMove() const;
  void GetBoomAndBlockStyle();

  [[nodiscard]] const LevelSetup& setup() const { return setup_; }
  [[nodiscard]] const LevelGenerator& generator() const { return *generator_; }
  // Loading time as analytics report it: whole tenths of a second.
  [[nodiscard]] static float LoadingSeconds(double start, double end);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  // The audio (`clip`) or the chart of `attempt` has come or failed.
  void Settled(int attempt, bool clip);
  void OnClip(int attempt, const engine::AudioClipPtr& clip);
  void OnJson(int attempt, const std::string& text);
  void CreatePos();
  void UpdataUI();
  void ReportTimeOut();
  void ReportNoNetwork();
  [[nodiscard]] int SongIndex() const;
  [[nodiscard]] engine::Routine LoadLevel();

  std::unique_ptr<LoadingContent> content_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<LevelGenerator> generator_;  // lives with the scene: lineBlockCount carries over
  LevelSetup setup_;
  std::shared_ptr<MusicItem> song_;
  bool isNewPlayer_ = false;
  int attempt_ = 0;
  bool closing_ = false;  // the panel is shrinking away after a retry
  bool clipPending_ = false;
  bool jsonPending_ = false;
  engine::WallClockWaits::Wait contentWait_;

  static inline engine::Ref<Loading> instance_;
};
