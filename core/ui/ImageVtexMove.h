#pragma once
// An image with one corner raised: after the image builds its mesh, vertex 3 moves up by
// `offsetvalue`. For a simple image that is the bottom-right corner, which slants the bottom
// edge. A mesh of fewer than four vertices is left as it is.
#include "engine/ui/Image.h"

class ImageVtexMove : public engine::ui::Image {
 public:
  float offsetvalue = 43.6f;

 protected:
  void populateMesh(engine::ui::UiMesh& mesh) override;
};
