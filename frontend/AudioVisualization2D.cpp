/*
 * Moves a row of image fills with the song's spectrum. StartInit fills the bar list if it is
 * empty, and onUpdate does nothing until isPlay is set and the source delivers a spectrum into
 * samples.
 */
#include "frontend/AudioVisualization2D.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

float AudioVisualization2D::BarValue(float sample, int i, int n, float lerpNum) {
  // m counts from the nearer end, so the row is symmetric: with 8 bars it runs 0, 1, 2, 3, 3, 2,
  // 1, 0. For bar 3 and lerpNum 50 the weight is 4.5 + 6.25 = 10.75, so a sample of 0.05 gives
  // 0.5375.
  const int m = i < n / 2 ? i : n - 1 - i;
  const float weight = static_cast<float>(m * m) * 0.5f + static_cast<float>(m + 1) / static_cast<float>(n) * lerpNum * 0.25f;
  return std::clamp(sample * weight, 0.0f, 1.0f);
}

void AudioVisualization2D::DefaultSource() {
  if (audio.alive()) return;
  if (SoundManager* sound = SoundManager::Instance()) audio = sound->_audioSource;
}

void AudioVisualization2D::onCreate() {
  DefaultSource();
  samples.assign(static_cast<size_t>(std::max(0, sampleLenght)), 0.0f);
}

void AudioVisualization2D::StartInit() {
  DefaultSource();
  if (!uiList.empty()) return;
  for (engine::ui::Image* bar : object().getComponentsInChildren<engine::ui::Image>()) {
    // An image on this object itself is left out, as it is not a bar.
    if (&bar->object() != &object()) uiList.emplace_back(bar);
  }
}

void AudioVisualization2D::onUpdate() {
  if (!isPlay) return;
  const engine::AudioSource* source = audio.get();
  if (!source || samples.empty() || !source->spectrum(samples)) return;
  const int n = static_cast<int>(uiList.size());
  // The clamp keeps a long frame from overshooting the target; at 60 frames per second and UpLerp
  // 12 a bar closes a fifth of the gap.
  const float ease = std::clamp(world().time().deltaTime() * UpLerp, 0.0f, 1.0f);
  // Never more bars read than bins exist: the rest stay at 0.
  const int read = std::min(n, static_cast<int>(samples.size()));
  for (int i = 0; i < read; ++i) {
    engine::ui::Image* bar = uiList[static_cast<size_t>(i)].get();
    if (!bar) continue;
    const float v = BarValue(samples[static_cast<size_t>(i)], i, n, LerpNum);
    bar->setFillAmount(bar->fillAmount() + (v - bar->fillAmount()) * ease);
  }
}
