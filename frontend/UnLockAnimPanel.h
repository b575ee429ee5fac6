#pragma once
// The unlock celebration: closed (alpha 0, no raycasts) until StartAnim fades it in, pops the
// unlocked item's picture, crosses the two big arrows and then sends a pair of small arrows in
// from the sides every 0.8 s until CloseAnim. The title image of the player's language shows.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine {
class ParticleSystem;
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UnLockAnimPanel : public engine::Behaviour {
 public:
  static constexpr float kArrowTime = 2.1f;
  static constexpr float kArrowPeriod = 0.8f;
  // Templates of the small arrows; their copies are pooled under "<name>(Clone)".
  static constexpr const char* kRightArrow = "JtRight";
  static constexpr const char* kLeftArrow = "JtLeft";

  [[nodiscard]] static UnLockAnimPanel* Instance() { return instance.get(); }

  void StartAnim();
  void CloseAnim();
  void OnBigAnim();
  void OnBigLight();
  void JtAnim();

  [[nodiscard]] bool Open() const { return open_; }

  std::function<void()> actionWp;
  std::function<void()> actionCt;
  std::function<void()> actionFc;

  // Handed in by the builder.
  engine::Ref<engine::SceneObject> arrowParent;  // where the small arrows fly
  engine::Ref<engine::ui::RectTransform> jtrightbig;
  engine::Ref<engine::ui::RectTransform> jtleftbig;
  engine::Ref<engine::ui::Button> Close;
  engine::Ref<engine::ui::Button> UseBtn;
  engine::Ref<engine::ui::Image> Img;
  engine::Ref<engine::ui::Text> ImgName;
  engine::Ref<engine::SceneObject> En;
  engine::Ref<engine::SceneObject> Cn;
  engine::Ref<engine::ParticleSystem> confEff;
  engine::Ref<engine::ParticleSystem> imgEff;
  engine::Ref<engine::ui::CanvasGroup> cg;
  float glow = 0;  // the glow strength the big arrows and the picture show

 protected:
  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void flyArrow(const char* name, int sibling, float fromX, float toX);

  static inline engine::Ref<UnLockAnimPanel> instance;
  bool open_ = false;
};
