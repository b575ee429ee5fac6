/*
 * Builds tweens for UI components by handing the world's TweenManager a getter, a setter, an end
 * value and a duration. The component is passed along as the tween's target, and the lambdas hold
 * it by plain reference, so they rely on the tween ending when that component is destroyed. The
 * single-axis and alpha versions read the whole value, change one part and write it back.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::tween {

namespace {
TweenManager& tweensOf(const Component& c) { return c.world().tweens(); }

// The axis is captured by value because the lambdas outlive this call; 0 is x and 1 is y.
Tween anchorAxis(ui::RectTransform& r, int axis, float to, float duration) {
  return tweensOf(r).to<float>(
      r, [&r, axis] { return r.anchoredPosition()[axis]; },
      [&r, axis](const float& v) {
        // The position is read again at each step rather than kept from the start, so an x tween
        // and a y tween can run on the same rect without undoing each other.
        glm::vec2 p = r.anchoredPosition();
        p[axis] = v;
        r.setAnchoredPosition(p);
      },
      to, duration);
}
}  // namespace

Tween anchorPos(ui::RectTransform& r, glm::vec2 to, float duration) {
  return tweensOf(r).to<glm::vec2>(
      r, [&r] { return r.anchoredPosition(); }, [&r](const glm::vec2& v) { r.setAnchoredPosition(v); }, to, duration);
}
Tween anchorPosX(ui::RectTransform& r, float to, float duration) { return anchorAxis(r, 0, to, duration); }
Tween anchorPosY(ui::RectTransform& r, float to, float duration) { return anchorAxis(r, 1, to, duration); }
Tween anchorPos3D(ui::RectTransform& r, glm::vec3 to, float duration) {
  return tweensOf(r).to<glm::vec3>(
      r, [&r] { return r.anchoredPosition3D(); }, [&r](const glm::vec3& v) { r.setAnchoredPosition3D(v); }, to,
      duration);
}
Tween sizeDelta(ui::RectTransform& r, glm::vec2 to, float duration) {
  return tweensOf(r).to<glm::vec2>(
      r, [&r] { return r.sizeDelta(); }, [&r](const glm::vec2& v) { r.setSizeDelta(v); }, to, duration);
}
Tween offsetMin(ui::RectTransform& r, glm::vec2 to, float duration) {
  return tweensOf(r).to<glm::vec2>(
      r, [&r] { return r.offsetMin(); }, [&r](const glm::vec2& v) { r.setOffsetMin(v); }, to, duration);
}
Tween offsetMax(ui::RectTransform& r, glm::vec2 to, float duration) {
  return tweensOf(r).to<glm::vec2>(
      r, [&r] { return r.offsetMax(); }, [&r](const glm::vec2& v) { r.setOffsetMax(v); }, to, duration);
}

Tween fillAmount(ui::Image& image, float to, float duration) {
  return tweensOf(image).to<float>(
      image, [&image] { return image.fillAmount(); }, [&image](const float& v) { image.setFillAmount(v); }, to,
      duration);
}

Tween fade(ui::Graphic& g, float to, float duration) {
  return tweensOf(g).to<float>(
      g, [&g] { return g.color().a; },
      [&g](const float& v) {
        // Only alpha is replaced in the colour of the moment, so a change made to red, green or
        // blue during the fade is kept.
        Color c = g.color();
        c.a = v;
        g.setColor(c);
      },
      to, duration);
}

Tween fade(ui::CanvasGroup& group, float to, float duration) {
  return tweensOf(group).to<float>(
      group, [&group] { return group.alpha; }, [&group](const float& v) { group.alpha = v; }, to, duration);
}

// This writes all four channels, alpha included, so running it together with fade() on the same
// graphic makes both write alpha, and the later write of a frame wins.
Tween color(ui::Graphic& g, const Color& to, float duration) {
  return tweensOf(g).to<Color>(
      g, [&g] { return g.color(); }, [&g](const Color& v) { g.setColor(v); }, to, duration);
}

Tween value(ui::Slider& slider, float to, float duration) {
  return tweensOf(slider).to<float>(
      slider, [&slider] { return slider.value(); }, [&slider](const float& v) { slider.setValue(v); }, to, duration);
}

}  // namespace engine::tween
