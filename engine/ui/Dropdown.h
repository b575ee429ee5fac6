#pragma once
// A caption showing the chosen option; a tap opens a list of the options under it (drawn
// above everything, with a screen-wide blocker that closes it when tapped elsewhere), and
// tapping an option chooses it and closes the list.
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::text {
class Font;
}

namespace engine::ui {

class Image;
class Text;

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<const render::Sprite> image;
  };

  UiEvent<int> onValueChanged;
  float itemHeight = 60.0f;
  // Font for the item labels; the caption's font when not set.
  std::shared_ptr<text::Font> itemFont;

  [[nodiscard]] const std::vector<OptionData>& options() const { return options_; }
  void setOptions(std::vector<OptionData> options);
  void addOptions(const std::vector<std::string>& texts);
  void clearOptions();

  [[nodiscard]] int value() const { return value_; }
  void setValue(int index) { set(index, true); }
  void setValueWithoutNotify(int index) { set(index, false); }

  void setCaptionText(Text* text);
  void setCaptionImage(Image* image);
  // Shows the current option in the caption.
  void refreshShownValue();

  void show();
  void hide();
  [[nodiscard]] bool isExpanded() const { return list_.alive(); }
  // The open list's option objects, in order (empty when closed).
  [[nodiscard]] std::vector<SceneObject*> items() const;

  void onPointerClick(PointerEventData& data) override;

 protected:
  void onDisable() override;

 private:
  void set(int index, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<Text> caption_;
  Ref<Image> captionImage_;
  Ref<SceneObject> list_;
  Ref<SceneObject> blocker_;
};

}  // namespace engine::ui
