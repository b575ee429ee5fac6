#pragma once
// One line of text typed by the player. A tap focuses it (it becomes the selected object);
// while focused it takes this frame's typed characters at the caret, Backspace, Delete,
// Left, Right, Home and End; Return ends the edit, Escape ends it and restores the text it
// had when focused. The shown text goes to textComponent; the placeholder shows while empty.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  // Longest text in code points; 0 for no limit.
  int characterLimit = 0;

  [[nodiscard]] const std::string& text() const { return text_; }
  void setText(const std::string& text) { set(text, true); }
  void setTextWithoutNotify(const std::string& text) { set(text, false); }

  [[nodiscard]] bool isFocused() const { return focused_; }
  // Caret in code points from the start.
  [[nodiscard]] int caretPosition() const { return caret_; }
  void setCaretPosition(int position);

  void setTextComponent(Text* text);
  void setPlaceholder(Graphic* placeholder);

  void activate();
  void deactivate();

  void onPointerClick(PointerEventData& data) override;
  void onSelect() override;
  void onDeselect() override;
  void onUpdateSelected(const EventSystem& events) override;

 private:
  void set(const std::string& text, bool notify);
  void refresh();

  std::string text_;
  std::string original_;
  int caret_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
