#pragma once
// A label laid out by engine/text in the rectangle: font size, colour, one of nine alignments,
// line spacing, wrapping or overflow, best fit and rich-text tags. Glyphs come from the
// font's atlas; the graphic samples its first page (glyphs that spill onto a later page are
// not drawn, with one log line). Without a font it draws nothing and wants no size.
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <memory>
#include <string>

namespace engine::ui {

class Text : public Graphic, public LayoutSource {
 public:
  [[nodiscard]] const std::string& text() const { return text_; }
  void setText(std::string text);
  [[nodiscard]] const std::shared_ptr<text::Font>& font() const { return font_; }
  void setFont(std::shared_ptr<text::Font> font);

  [[nodiscard]] int fontSize() const { return settings_.fontSize; }
  void setFontSize(int size);
  [[nodiscard]] text::TextAnchor alignment() const { return settings_.alignment; }
  void setAlignment(text::TextAnchor anchor);
  [[nodiscard]] float lineSpacing() const { return settings_.lineSpacing; }
  void setLineSpacing(float spacing);
  [[nodiscard]] bool richText() const { return settings_.richText; }
  void setRichText(bool on);
  void setHorizontalOverflow(text::HorizontalOverflow mode);
  void setVerticalOverflow(text::VerticalOverflow mode);
  [[nodiscard]] bool bestFit() const { return settings_.bestFit; }
  void setBestFit(bool on, int minSize = 10, int maxSize = 40);

  [[nodiscard]] render::TextureRef mainTexture() const override;
  [[nodiscard]] render::ResourceId mainTextureId() const override;
  // The layout of the last mesh build.
  [[nodiscard]] const text::TextLayout& layout() const { return layout_; }

  [[nodiscard]] float preferredWidth() const override;
  [[nodiscard]] float preferredHeight() const override;

 protected:
  void populateMesh(UiMesh& mesh) override;
  [[nodiscard]] bool meshStale() const override;

 private:
  void changed();
  [[nodiscard]] text::TextSettings currentSettings() const;

  std::string text_;
  std::shared_ptr<text::Font> font_;
  text::TextSettings settings_;
  text::TextLayout layout_;
  bool warnedPages_ = false;
};

}  // namespace engine::ui
