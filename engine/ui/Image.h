#pragma once
// A sprite drawn over the rectangle: whole (simple), 9-sliced by the sprite's borders, tiled
// at the sprite's size, or partly filled (horizontal, vertical, radial over 90, 180 or 360
// degrees from an origin, either way round). Without a sprite it draws its colour.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <memory>

namespace engine::ui {

class Image : public Graphic, public LayoutSource {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
  enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

  [[nodiscard]] const std::shared_ptr<const render::Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const render::Sprite> sprite);
  [[nodiscard]] Type type() const { return type_; }
  void setType(Type type);
  [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method);
  [[nodiscard]] int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin);
  [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise);
  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1
  [[nodiscard]] bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool on);
  [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on);

  [[nodiscard]] render::TextureRef mainTexture() const override;
  [[nodiscard]] render::ResourceId mainTextureId() const override;
  // Resizes the rectangle to the sprite's size in canvas units.
  void setNativeSize();

  [[nodiscard]] float preferredWidth() const override;
  [[nodiscard]] float preferredHeight() const override;
  [[nodiscard]] float minWidth() const override;
  [[nodiscard]] float minHeight() const override;

 protected:
  void populateMesh(UiMesh& mesh) override;

 private:
  [[nodiscard]] glm::vec2 spriteSize() const;  // canvas units
  [[nodiscard]] glm::vec4 borderUnits() const;  // left, bottom, right, top in canvas units

  std::shared_ptr<const render::Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine::ui
