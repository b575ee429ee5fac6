#pragma once
// The gift bar: `max` points joined by lines, the last point larger; the reached part drawn over
// it. After a run that was not lost the bar advances by one point and saves the progress in
// "already_award" (back to 0 when the bar completes, which runs the opener).
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>

namespace engine {
class SceneObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class AwardSlider : public engine::Behaviour {
 public:
  static constexpr float pointWid = 57;
  static constexpr float awardWid = 99;
  static constexpr float awardHeight = 105;
  static constexpr float kLineHeight = 12;

  // The line between two points on a bar of `max` points `areaWid` wide; never below 0, and 0
  // for a bar of one point (it has no lines).
  [[nodiscard]] static float Step(float areaWid, int max);

  void Init(int already, int max, bool iswin, std::function<void()> OpenUnlockPanel);

  [[nodiscard]] float Wid() const { return wid; }
  [[nodiscard]] int Already() const { return already_; }
  [[nodiscard]] int Max() const { return max_; }

  engine::Ref<engine::SceneObject> parentAlready;
  engine::Color awardYes{1, 1, 1, 1};
  engine::Color awardLast{1, 1, 1, 1};
  engine::Color lineYes{1, 1, 1, 1};
  engine::Color lineNo{0.5f, 0.5f, 0.5f, 1};
  engine::Color awardNo{0.5f, 0.5f, 0.5f, 1};

 protected:
  void onCreate() override;

 private:
  engine::ui::Image& addPoint(engine::SceneObject& parent, float& x, engine::Color color, bool last, float scale);
  engine::ui::Image& addLine(engine::SceneObject& parent, float& x, float step, engine::Color color, float fill);
  void advance(float step, std::function<void()> opener);

  float wid = 0;
  float areaWid = 0;
  float x_ = 0;  // where the reached part ends
  int already_ = 0;
  int max_ = 0;
};
