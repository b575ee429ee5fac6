#pragma once
// Text in the 3D world (floating scores, labels on the road): laid out with the text layer and
// drawn as a mesh facing -z, one submesh per atlas page. Rebuilt when the text, its settings
// or the font's atlas change.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class TextMesh : public Component {
 public:
  void setFont(std::shared_ptr<text::Font> font);
  void setText(std::string text);
  const std::string& text() const { return text_; }
  // Size, colour, alignment, wrapping, rich text; `extents` is the layout box in pixels.
  void setSettings(const text::TextSettings& settings);
  const text::TextSettings& settings() const { return settings_; }
  // World units per layout pixel (the default draws 100 pixels as one unit).
  void setUnitsPerPixel(float units);
  int sortingOrder = 0;

  // The mesh and one material per atlas page for this frame (no mesh without text or font).
  std::shared_ptr<const render::Mesh> mesh();
  const std::vector<std::shared_ptr<render::Material>>& materials() const { return materials_; }

 private:
  void rebuild();

  std::shared_ptr<text::Font> font_;
  std::string text_;
  text::TextSettings settings_;
  float unitsPerPixel_ = 0.01f;
  bool dirty_ = true;
  std::uint32_t generation_ = 0;
  std::shared_ptr<render::Mesh> mesh_;
  std::vector<std::shared_ptr<render::Material>> materials_;
};

}  // namespace engine
