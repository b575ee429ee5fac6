/*
 * Keeps a list of options with one chosen index, mirrors the choice into a caption, and builds the
 * pop-up from plain scene objects when it opens. The index changes through set(), which clamps it,
 * or clearOptions(), which resets it; both refresh the caption. show() creates the blocker and the
 * list, hide() destroys them, and list_ alone decides whether the dropdown counts as open.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

namespace {
constexpr int kListSortingOrder = 30000;

// An overriding canvas is left out of its parent's walk, so it gets a raycaster of its own. The
// order counts for hits as well as drawing: list at 30000, blocker at 29999.
Canvas& overlayCanvas(SceneObject& object, int order) {
  auto& canvas = object.addComponent<Canvas>();
  canvas.setOverrideSorting(true);
  canvas.setSortingOrder(order);
  object.addComponent<GraphicRaycaster>();
  return canvas;
}
}  // namespace

void Dropdown::setOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  set(value_, false);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back({t, nullptr});
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
  refreshShownValue();
}

// Clamps into the options: with three of them, 7 becomes 2 and -1 becomes 0; with none the index
// is 0. The new value is stored before the event, so listeners read it from value().
void Dropdown::set(int index, bool notify) {
  const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) {
    // The option at an unchanged index may still be new, as after setOptions().
    refreshShownValue();
    return;
  }
  value_ = clamped;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::setCaptionText(Text* text) {
  caption_ = text;
  refreshShownValue();
}
void Dropdown::setCaptionImage(Image* image) {
  captionImage_ = image;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  const OptionData* option = value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (Text* t = caption_.get()) t->setText(option ? option->text : std::string());
  if (Image* i = captionImage_.get()) {
    i->setSprite(option ? option->image : nullptr);
    i->setEnabled(option && option->image);
  }
}

void Dropdown::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (isExpanded()) {
    hide();
  } else {
    show();
  }
}

void Dropdown::show() {
  if (isExpanded() || options_.empty() || !isActiveAndEnabled()) return;
  Canvas* canvas = object().getComponentInParent<Canvas>();
  if (!canvas) return;
  World& w = world();

  // A see-through blocker over the whole canvas, just under the list.
  SceneObject& blocker = w.createObject("Blocker", &canvas->rootCanvas().object());
  blocker.addComponent<RectTransform>().set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  overlayCanvas(blocker, kListSortingOrder - 1);
  blocker.addComponent<Image>().setColor(Color::clear());
  blocker.addComponent<Button>().onClick.addListener(*this, [this] { hide(); });
  blocker_ = &blocker;

  const float height = itemHeight * static_cast<float>(options_.size());
  SceneObject& list = w.createObject("Dropdown List", &object());
  // Anchored to the bottom edge with its pivot at the top, so it hangs below: three options of 60
  // give a height of 180.
  list.addComponent<RectTransform>().set({0, 0}, {1, 0}, {.5f, 1}, {0, 0}, {0, height});
  overlayCanvas(list, kListSortingOrder);
  list.addComponent<Image>();
  list_ = &list;

  const std::shared_ptr<text::Font> font = itemFont ? itemFont : (caption_ ? caption_->font() : nullptr);
  for (size_t i = 0; i < options_.size(); ++i) {
    SceneObject& item = w.createObject("Item " + std::to_string(i) + ": " + options_[i].text, &list);
    item.addComponent<RectTransform>().set({0, 1}, {1, 1}, {.5f, 1}, {0, -itemHeight * static_cast<float>(i)},
                                           {0, itemHeight});
    item.addComponent<Image>().setColor(static_cast<int>(i) == value_ ? Color{0.85f, 0.85f, 0.85f, 1} : Color::white());
    const int index = static_cast<int>(i);
    item.addComponent<Button>().onClick.addListener(*this, [this, index] {
      // The value goes first, so onValueChanged runs while isExpanded() is still true.
      setValue(index);
      hide();
    });
    SceneObject& label = w.createObject("Item Label", &item);
    label.addComponent<RectTransform>().set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, 0});
    auto& text = label.addComponent<Text>();
    text.raycastTarget = false;
    text.setColor(Color::black());
    text.setAlignment(text::TextAnchor::MiddleLeft);
    text.setFontSize(caption_ ? caption_->fontSize() : 28);
    text.setFont(font);
    text.setText(options_[i].text);
  }
}

// Clearing the references closes the dropdown at once, whenever the destroyed objects really go.
// Does nothing when already closed.
void Dropdown::hide() {
  if (SceneObject* l = list_.get()) l->destroy();
  if (SceneObject* b = blocker_.get()) b->destroy();
  list_ = nullptr;
  blocker_ = nullptr;
}

std::vector<SceneObject*> Dropdown::items() const {
  std::vector<SceneObject*> out;
  if (SceneObject* l = list_.get()) {
    for (size_t i = 0; i < l->childCount(); ++i) out.push_back(l->child(i));
  }
  return out;
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  // The blocker hangs from the root canvas, not from this object, so it would stay and catch taps
  // if not removed here.
  hide();
}

}  // namespace engine::ui
