#pragma once
// Spectrum bars: each bar's fill follows one bin of the song source's spectrum, weighted so the
// middle bars carry the most, eased towards its value. Bars beyond the bins read stay at 0.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <span>
#include <vector>

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
}

class AudioVisualization2D : public engine::Behaviour {
 public:
  float LerpNum = 50;
  engine::Ref<engine::AudioSource> audio;  // the sound manager's song source when unset
  int sampleLenght = 64;
  std::vector<float> samples;
  std::vector<engine::Ref<engine::ui::Image>> uiList;  // the bars; every image below when empty
  float UpLerp = 12;
  bool isPlay = false;

  void StartInit();
  // The weighted, clamped value of bar `i` of `n` for a spectrum bin `sample`.
  [[nodiscard]] static float BarValue(float sample, int i, int n, float lerpNum);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void DefaultSource();
};
