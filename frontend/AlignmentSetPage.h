#pragma once
// The audio/visual alignment page: a line falls down the track in time with a looping test
// clip; the player moves the offset marker in steps of 0.02 s (from -0.7 s to +0.5 s, one step
// being 1/150 of the track) and confirms to save it. The offset is held as a whole number of
// steps so the bounds hold exactly. The song is paused while the page is shown and resumes on
// confirm. A test clip that is missing or has no length leaves the line still (logged).
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class AudioSource;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class AlignmentSetPage : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.02f;
  static constexpr int kMinSteps = -35;  // -0.7 s
  static constexpr int kMaxSteps = 25;   // +0.5 s
  static constexpr float kStepsPerTrack = 150;

  // Set by the scene.
  engine::Ref<engine::ui::RectTransform> baseBg;  // "BasePng"
  engine::Ref<engine::ui::RectTransform> line;    // "BasePng/Line"
  engine::Ref<engine::ui::RectTransform> pLine;   // "BasePng/pLine"
  engine::Ref<engine::ui::RectTransform> pLineU, pLineB;
  engine::Ref<engine::ui::Text> timeUI;  // "DelayTime"

  float baseY = 0;
  float stopY = 0;
  glm::vec2 basePos{0};
  glm::vec2 offsetV{0};
  engine::Ref<engine::SceneObject> lineClone;
  engine::AudioClipPtr clip;
  engine::Ref<engine::AudioSource> source;

  // The steps a saved offset stands for, rounded and held inside the bounds.
  [[nodiscard]] static int StepsOf(float seconds);
  // "0.20s", "-0.70s".
  [[nodiscard]] static std::string TimeText(int steps);

  [[nodiscard]] int Steps() const { return steps_; }
  [[nodiscard]] float offset() const { return static_cast<float>(steps_) * kStepSeconds; }

  void addBtn();
  void subBtn();
  void LineClone();
  void OnBtnConfirm();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void ShowOffset();
  [[nodiscard]] float StepHeight() const { return (baseY - stopY) / kStepsPerTrack; }

  int steps_ = 0;
  bool hasClip_ = false;
  glm::vec2 markerBase_{0};
  float barUBase_ = 0;
  float barBBase_ = 0;
};
