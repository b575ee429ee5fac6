#include "scenes/hall/HallDecorations.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "frontend/HallChooseAnim.h"
#include "frontend/LGCONTROL.h"
#include "frontend/LightFlash.h"
#include "frontend/UserParAnim.h"

namespace scenes::hall {
namespace {

namespace ui = engine::ui;

constexpr float kBarMargin = 40;      // shown: 40 in from each side of the 1080 canvas
constexpr float kSlideDistance = 1080;  // hidden: one screen to the left

}  // namespace

void addMusicPageMotion(const MusicPageMotion& page) {
  // The bar stretches across the page so its edges are its place: left edge 40, right edge -40.
  ui::RectTransform& bar = ui::rectOf(page.tabBar);
  const glm::vec2 at = bar.anchoredPosition();
  bar.set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, at.y}, {-2 * kBarMargin, bar.sizeDelta().y});
  auto& slide = page.tabBar.addComponent<HallChooseAnim>();
  slide.Yx = kBarMargin;
  slide.Yy = kBarMargin;
  slide.Qx = kBarMargin - kSlideDistance;
  slide.Qy = kBarMargin + kSlideDistance;

  auto& list = page.list.addComponent<UserParAnim>();
  list.xX = ui::rectOf(page.list).anchoredPosition().x;
  list.xXoffset = list.xX + 100;

  engine::SceneObject& runner = ui::createElement(page.searchBtn.world(), "LG", page.searchBtn);
  ui::rectOf(runner).setSizeDelta({14, 14});
  runner.addComponent<ui::Image>().setColor(engine::Color{1, 1, 1, 0});
  runner.addComponent<LGCONTROL>();
}

void addBreathingLight(engine::SceneObject& spark) {
  spark.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
  spark.addComponent<LightFlash>();
}

}  // namespace scenes::hall
