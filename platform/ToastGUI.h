#pragma once
// A short message in a box in the middle of the screen, drawn on the immediate-mode overlay at
// depth 30000 (a lower depth draws on top, so developer panels stay above it). One toast at a
// time: a new one replaces the one shown.
// It counts unscaled time, so it goes away on time also while the game is paused.
//
// Sizing, done once per toast: the box is 0.8 of the screen width, kept within 600..1920
// pixels; the font is the first of FontSizeOptions at which the text (with the label's padding)
// is narrower than 0.8 of the box, else 24; the box is the text's height + 44 high; box and
// text are centred. Text is measured by a TextMeasurer (the engine's default font unless a
// test sets another).
#include "engine/overlay/ImmediateGui.h"
#include "engine/render/TextureRef.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {
class Font;
}

namespace Quenor {

class ToastGUI : public engine::Behaviour {
 public:
  struct TextSize {
    float width = 0.0f;
    float height = 0.0f;
  };
  // The size of one line of `text` at `fontSize` pixels, without padding.
  using TextMeasurer = std::function<TextSize(std::string_view text, int fontSize)>;

  // What the label draws with: the overlay style plus the box model it is measured with.
  struct LabelStyle {
    engine::gui::Style gui;
    bool richText = true;
    float border = 2.0f;
    float padding = 2.0f;  // on every side
    float margin = 2.0f;
  };

  static constexpr std::string_view kObjectName = "QUENOR_TOAST_GUI";
  static constexpr std::string_view kBackgroundResource = "QuenorTamrelTool/QUENOR_TAMREL_TOAST_BACKGROUND";
  static constexpr int kDepth = 30000;
  static constexpr std::array<int, 8> FontSizeOptions = {118, 102, 96, 80, 64, 48, 32, 24};

  int PopUpID = 0;  // counts toasts
  engine::gui::Rect RectBg;
  engine::gui::Rect RectLabel;
  engine::render::TextureRef TextureBg;
  bool IsPlaying = false;
  float PlayingTime = 0.0f;
  float Duration = 0.0f;
  std::string TxtContent;

  ~ToastGUI() override;

  // The toast of the current World, made on first use (object "QUENOR_TOAST_GUI", kept across
  // scene loads); nullptr (logged) when no World is current.
  [[nodiscard]] static ToastGUI* Instance();

  // Shows `content` for `duration` seconds of unscaled time; returns the toast's number.
  int ShowToast(const std::string& content, float duration);

  void SetTextMeasurer(TextMeasurer measurer) { measurer_ = std::move(measurer); }
  // The label's font size for the toast shown (or last shown).
  [[nodiscard]] int FontSize() { return static_cast<int>(labelStyle().gui.fontSize); }

 protected:
  void onUpdate() override;
  void onGui() override;

 private:
  void Init();
  [[nodiscard]] LabelStyle& labelStyle();
  [[nodiscard]] TextSize measure(std::string_view text, int fontSize);
  [[nodiscard]] TextSize measureWithDefaultFont(std::string_view text, int fontSize);

  static inline std::mutex lock_;

  std::optional<LabelStyle> labelStyle_;  // made once, on first use
  TextMeasurer measurer_;
  std::unique_ptr<engine::text::Font> font_;
  bool fontMissing_ = false;
};

}  // namespace Quenor
