/*
 * Lets the image build its mesh first, then edits the result.
 */
#include "core/ui/ImageVtexMove.h"

void ImageVtexMove::populateMesh(engine::ui::UiMesh& mesh) {
  Image::populateMesh(mesh);
  if (mesh.vertexCount() < 4) return;
  mesh.vertices[3].position.y += offsetvalue;
}
