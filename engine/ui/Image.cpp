/*
 * Turns a sprite and its draw settings into quads, and tells layout how large the image would like
 * to be. Setters store a value and mark the vertices dirty; populateMesh() then reads all of that
 * state at once and hands the rectangle to one of the image_mesh builders. Sizes pass through
 * spriteSize() and borderUnits(), which share one pixel-to-canvas scale, so layout and drawing
 * agree.
 */
#include "engine/ui/Image.h"

#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Canvas units per sprite unit, and the fallback density for sprites that give none: at 100 pixels
// per unit one sprite pixel is one canvas unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// A new sprite can change the preferred size, so layout is marked along with the mesh.
void changed(Image& image) {
  image.setVerticesDirty();
  if (auto* rt = image.getComponent<RectTransform>()) rt->markLayoutDirty();
}
}  // namespace

void Image::setSprite(std::shared_ptr<const render::Sprite> sprite) {
  sprite_ = std::move(sprite);
  changed(*this);
}
void Image::setType(Type type) {
  type_ = type;
  setVerticesDirty();
}
void Image::setFillMethod(FillMethod method) {
  fillMethod_ = method;
  setVerticesDirty();
}
void Image::setFillOrigin(int origin) {
  fillOrigin_ = origin;
  setVerticesDirty();
}
void Image::setFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  setVerticesDirty();
}
void Image::setFillAmount(float amount) {
  const float clamped = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.2 on a full image rebuilds nothing.
  if (clamped == fillAmount_) return;
  fillAmount_ = clamped;
  setVerticesDirty();
}
void Image::setFillCenter(bool on) {
  fillCenter_ = on;
  setVerticesDirty();
}
void Image::setPreserveAspect(bool on) {
  preserveAspect_ = on;
  setVerticesDirty();
}

render::TextureRef Image::mainTexture() const {
  if (!sprite_ || !sprite_->texture) return {};
  return render::TextureRef(sprite_->texture);
}

render::ResourceId Image::mainTextureId() const { return sprite_ && sprite_->texture ? sprite_->texture->id() : 0; }

glm::vec2 Image::spriteSize() const {
  if (!sprite_) return glm::vec2(0.0f);
  const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : kReferencePixelsPerUnit;
  // 64 pixels at 200 pixels per unit give 64 * (100 / 200) = 32 canvas units.
  return sprite_->rect.size() * (kReferencePixelsPerUnit / ppu);
}

glm::vec4 Image::borderUnits() const {
  if (!sprite_) return glm::vec4(0.0f);
  const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : kReferencePixelsPerUnit;
  return sprite_->border * (kReferencePixelsPerUnit / ppu);
}

void Image::setNativeSize() {
  // Without a sprite the rectangle keeps its size rather than collapsing to the zero spriteSize()
  // gives.
  if (!sprite_) return;
  const glm::vec2 size = spriteSize();
  RectTransform& rt = rectTransform();
  rt.setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  rt.setSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

float Image::preferredWidth() const {
  if (!sprite_) return 0.0f;
  // The middle can stretch or repeat to any width, so only the borders ask for room: 10 left and
  // 12 right give 22.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return borderUnits().x + borderUnits().z;
  return spriteSize().x;
}
float Image::preferredHeight() const {
  if (!sprite_) return 0.0f;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return borderUnits().y + borderUnits().w;
  return spriteSize().y;
}
float Image::minWidth() const { return 0.0f; }
float Image::minHeight() const { return 0.0f; }

void Image::populateMesh(UiMesh& mesh) {
  render::Rect r = rectTransform().rect();
  const Color32 c = color().to32();
  const render::Rect uv = sprite_ ? sprite_->uvRect() : render::Rect{0, 0, 1, 1};
  // The height test guards the division below. Sliced and tiled images fill the whole rectangle
  // regardless of the flag.
  const bool keepAspect = preserveAspect_ && sprite_ && sprite_->rect.height > 0 &&
                          (type_ == Type::Simple || type_ == Type::Filled);
  if (keepAspect) r = image_mesh::fitAspect(r, sprite_->rect.width / sprite_->rect.height);

  switch (type_) {
    case Type::Simple:
      image_mesh::simple(mesh, r, uv, c);
      return;
    case Type::Sliced: {
      if (!sprite_ || !sprite_->hasBorder()) {
        image_mesh::simple(mesh, r, uv, c);
        return;
      }
      glm::vec4 b = borderUnits();
      // Borders wider than the rectangle shrink in proportion so they meet in the middle.
      const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
      const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
      // Left and right share one factor, bottom and top the other. Borders of 30 and 30 in a width
      // of 40 scale by 2/3 to 20 each, leaving no middle column.
      b *= glm::vec4(sx, sy, sx, sy);
      const std::array<float, 4> xs{r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
      const std::array<float, 4> ys{r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};
      image_mesh::sliced(mesh, xs, ys, sprite_->sliceU(), sprite_->sliceV(), fillCenter_, c);
      return;
    }
    case Type::Tiled:
      if (!sprite_) {
        image_mesh::simple(mesh, r, uv, c);
        return;
      }
      // Repeats the whole sprite; its borders count only towards the preferred size.
      image_mesh::tiled(mesh, r, spriteSize(), uv, c);
      return;
    case Type::Filled:
      image_mesh::filled(mesh, r, uv, fillMethod_, fillOrigin_, fillClockwise_, fillAmount_, c);
      return;
  }
}

}  // namespace engine::ui
