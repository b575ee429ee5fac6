/*
 * Builds a single quad spanning the rectangle, tinted with the graphic's colour.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::populateMesh(UiMesh& mesh) {
  const render::Rect r = rectTransform().rect();
  mesh.addRect(r.min(), r.max(), uvRect_.min(), uvRect_.max(), color().to32());
}

}  // namespace engine::ui
