#pragma once
// The two roles in a layout pass. A LayoutSource reports the sizes its object wants; a
// LayoutController sets the rectangles of its object or its children. The pass (LayoutPass)
// asks sources children-first and lets controllers set rectangles parents-first, for the
// horizontal axis and then the vertical one, so a height may depend on a width.
namespace engine::ui {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual void calculateLayoutInputHorizontal() {}
  virtual void calculateLayoutInputVertical() {}
  // Negative means "no opinion".
  [[nodiscard]] virtual float minWidth() const { return -1.0f; }
  [[nodiscard]] virtual float preferredWidth() const { return -1.0f; }
  [[nodiscard]] virtual float flexibleWidth() const { return -1.0f; }
  [[nodiscard]] virtual float minHeight() const { return -1.0f; }
  [[nodiscard]] virtual float preferredHeight() const { return -1.0f; }
  [[nodiscard]] virtual float flexibleHeight() const { return -1.0f; }
  // A higher priority wins over lower ones where it has an opinion.
  [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void setLayoutHorizontal() = 0;
  virtual void setLayoutVertical() = 0;
};

}  // namespace engine::ui
