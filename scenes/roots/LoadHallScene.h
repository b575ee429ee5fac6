#pragma once
// Root of "LoadHall": decides the content label, waits for the song catalogue and the roads,
// picks the first song and loads "LoadGame", with the progress panel's watchdog and retry.
#include "core/EventPayload.h"
#include "core/scene/SceneState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Vantor {

class LoadHallPanel;

class LoadHallScene : public SceneState {
 public:
  LoadHallScene() : SceneState("LoadHall") {}

  // Where the loading goes once the catalogue is in: the run of the chosen song, or the hall
  // when the launch asked to start there (--scene Hall).
  static inline std::string afterLoading = "LoadGame";

  engine::Ref<LoadHallPanel> loadhall;
  // Game time in seconds; double so the loading time's tenths come out right (0.7 s is 0.7).
  double starttime = 0.0;
  double endtime = 0.0;

  // The handler of EventEnum::LoadHall: (re)starts the sequence.
  void StartLoad(const EventPayload& obj);
  // The continuation of the content-label decision.
  void StartInit();

  // The loading time as analytics report it: whole tenths of a second between two game times.
  [[nodiscard]] static float LoadingSeconds(double start, double end);

 protected:
  void OnSceneCreate() override;
  void OnSceneStart() override;
  void OnSceneDestroy() override;

 private:
  engine::Routine CheckNet();
  engine::Routine GetConfig();
  engine::Routine LoadHall();
};

}  // namespace Vantor
