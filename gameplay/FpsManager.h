#pragma once
// The run's quality governor: averages the once-a-second frame-rate samples, drops the run to
// very low effects when the average of the first three is below 20 (or, failing that, when it
// is below 20 at the first quarter of the level), and reports the frame-rate bucket then.
// A player once switched stays switched: the saved low flag starts later runs low.
#include "core/EventPayload.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class FpsManager : public engine::Behaviour {
 public:
  [[nodiscard]] static FpsManager* Instance() { return instance.get(); }

  float realtimeFPS = 0;
  int Count = 0;
  float num = 0;
  float jun = 10000;
  bool setlow = true;

  // Bus listener of FpsCalculate (a float: the frames of the last second).
  void FpsCalculate(const EventPayload& obj);
  // The quarter-of-the-level report.
  void DotFps();
  void SetVeryLowQuality();

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void sample(float fps);
  void report() const;
  static inline engine::Ref<FpsManager> instance;
};
