/*
 * Gives the image a material of its own at creation, then drives its glow with a chain of tweens
 * in which each finished leg starts the next towards the opposite limit.
 */
#include "frontend/GlowControl.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

void GlowControl::onCreate() {
  image = object().getComponent<engine::ui::Image>();
  engine::ui::Image* own = image.get();
  if (!own) return;
  // A copy, so glowing this image never brightens another that shared its material.
  imgMat = own->material() ? std::make_shared<engine::render::Material>(*own->material())
                           : std::make_shared<engine::render::Material>(engine::render::ShaderId::Emissive, "glow");
  imgMat->setShader(engine::render::ShaderId::Emissive);
  own->setMaterial(imgMat);
}

void GlowControl::onEnable() {
  if (!imgMat) return;
  imgMat->setFloat(kGlow, 1.0f);
  GlowConAnim(minV);
  isGlow = true;
}

void GlowControl::GlowConAnim(float V) {
  if (!imgMat) return;
  // V is the limit just reached. Passing minV, as onEnable does, therefore makes the first leg
  // rise from 1 to maxV. The exact comparison works because the limits themselves are handed on.
  const float target = V == maxV ? minV : maxV;
  leg_.kill();
  // The tween's lambdas share ownership, so the material outlives a change of imgMat.
  std::shared_ptr<engine::render::Material> mat = imgMat;
  leg_ = world()
             .tweens()
             .to<float>(
                 *this, [mat] { return mat->getFloat(kGlow, 1.0f); },
                 [mat](const float& v) { mat->setFloat(kGlow, v); }, target, kLegSeconds)
             .whenCompleted([this, target] {
               leg_ = {};  // done; the next leg is a new tween
               if (isGlow) GlowConAnim(target);
             });
}
