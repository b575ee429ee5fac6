/*
 * Edits one line of text held as UTF-8, with the caret counted in code points. Typed edits and
 * outside assignments both end in set(), which cleans the text, keeps the caret in range, updates
 * the shown components and notifies. Focus begins in activate(), which saves the text for Escape,
 * and ends in deactivate(), which reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

void InputField::set(const std::string& value, bool notify) {
  std::u32string codes = text::decodeUtf8(value);
  std::erase_if(codes, [](char32_t c) { return c < 0x20 || c == 0x7f; });  // one line, no control characters
  // Cut after decoding, so a multi-byte character is never split.
  if (characterLimit > 0 && codes.size() > static_cast<size_t>(characterLimit)) codes.resize(static_cast<size_t>(characterLimit));
  const std::string clean = text::encodeUtf8(codes);
  caret_ = std::clamp(caret_, 0, static_cast<int>(codes.size()));
  // Cleaning may leave the text as it was; listeners then hear nothing.
  if (clean == text_) {
    refresh();
    return;
  }
  text_ = clean;
  refresh();
  if (notify) onValueChanged.invoke(text_);
}

void InputField::setCaretPosition(int position) {
  caret_ = std::clamp(position, 0, static_cast<int>(text::decodeUtf8(text_).size()));
}

void InputField::setTextComponent(Text* text) {
  textComponent_ = text;
  refresh();
}
void InputField::setPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  refresh();
}

void InputField::refresh() {
  if (Text* t = textComponent_.get()) t->setText(text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::activate() {
  // A click and a selection can both arrive here. Without this test the second would overwrite the
  // saved text and move the caret.
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  original_ = text_;
  caret_ = static_cast<int>(text::decodeUtf8(text_).size());
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before the event, so a deselect that follows, or a handler calling back, cannot end
  // the edit twice.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEventData&) { activate(); }

void InputField::onSelect() {
  Selectable::onSelect();
  activate();
}

void InputField::onDeselect() {
  Selectable::onDeselect();
  deactivate();
}

void InputField::onUpdateSelected(const EventSystem& events) {
  const input::Input* in = events.input();
  if (!focused_ || !in) return;
  if (in->keyDown("Escape")) {
    set(original_, true);
    deactivate();
    return;
  }
  std::u32string codes = text::decodeUtf8(text_);
  // Makes a fresh iterator for each use, since erasing and inserting invalidate old ones.
  auto at = [&](int i) { return codes.begin() + static_cast<std::ptrdiff_t>(i); };
  bool edited = false;
  if (in->keyDown("Backspace") && caret_ > 0) {
    codes.erase(at(caret_ - 1));
    --caret_;
    edited = true;
  }
  if (in->keyDown("Delete") && caret_ < static_cast<int>(codes.size())) {
    codes.erase(at(caret_));
    edited = true;
  }
  // Caret moves come before typed text: with the caret at the end of "ab", Left and "x" in one
  // frame give "axb".
  if (in->keyDown("Left")) caret_ = std::max(0, caret_ - 1);
  if (in->keyDown("Right")) caret_ = std::min(static_cast<int>(codes.size()), caret_ + 1);
  if (in->keyDown("Home")) caret_ = 0;
  if (in->keyDown("End")) caret_ = static_cast<int>(codes.size());
  for (char32_t c : text::decodeUtf8(in->text())) {
    // set() would strip these anyway, but the caret would already have counted them.
    if (c < 0x20 || c == 0x7f) continue;
    // Stops typing at the limit; otherwise set() would cut characters off the end of the existing
    // text.
    if (characterLimit > 0 && codes.size() >= static_cast<size_t>(characterLimit)) break;
    codes.insert(at(caret_), c);
    ++caret_;
    edited = true;
  }
  if (edited) set(text::encodeUtf8(codes), true);
  // Handled last, so characters typed in the same frame are part of the text onEndEdit receives.
  if (in->keyDown("Return") || in->keyDown("Keypad Enter")) deactivate();
}

}  // namespace engine::ui
