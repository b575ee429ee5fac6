#pragma once
// The song row of every song list: cover, name and singer (marquees while the row's own preview
// plays), difficulty label, earned stars, favourite heart, an in-place preview with its spinner,
// and the play button that starts a run. Rows are recycled list cells, so every bind sets every
// element afresh. The template ("Prefabs/musicItem") hands the row its parts.
#include "content/MusicItem.h"
#include "core/ui/UIComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class RawImageChange;
class SetTextStr;

class LittleItem : public UIComponent {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/musicItem";
  static constexpr float APPEAR_TWEEN_DURATION = 0.3f;

  // Looks handed in at bind: entry 0 a favourite / an earned star's look, entry 1 the other.
  using Looks = std::array<engine::Color, 2>;

  MusicItemPtr item;
  Looks loveStyle{};
  bool love = false;
  Looks starStyle{};
  engine::Color lgChoose{};

  // Parts, handed in by the template.
  engine::Ref<engine::ui::Button> beginBtn;  // "PlayBtn/Begin"
  engine::Ref<engine::ui::Button> play;      // "FM/fm/Play"
  engine::Ref<engine::ui::Button> pause;     // "FM/fm/Pause"
  engine::Ref<engine::SceneObject> dowloding;  // "FM/fm/Dowloading"
  engine::Ref<RawImageChange> fm;             // "FM/fm"
  engine::Ref<engine::ui::Image> background;  // the row's own image, highlighted while chosen
  engine::Ref<engine::ui::Text> musicName;    // "view_rect_music/music_name"
  engine::Ref<engine::ui::Text> singerName;   // "view_rect_singer/singer_name"
  engine::Ref<SetTextStr> nanduText;          // "StarAndLevel/nandu/nanduText"
  engine::Ref<engine::SceneObject> xj;        // "StarAndLevel/XJ"
  std::array<engine::Ref<engine::ui::Image>, 3> stars;  // X1, X2, X3
  engine::Ref<engine::ui::Image> loveImage;   // "love"
  engine::Ref<engine::ui::Button> loveButton;
  engine::Color normalColor{};  // the row image's colour when not chosen

  engine::Ref<engine::ui::Button> kuai;  // the whole row
  bool isdow = false;
  float animSpeed = 2;

  void InitInfo(MusicItemPtr musicItem, const Looks& hearts, const Looks& starLooks, engine::Color highlight);
  void ItemInfoInit();
  void CheckPlay();
  void XJSet();
  void SetLove();
  void TryPlayMusic();
  void MusicPause();
  void SetClip(const std::string& requestedId, const engine::AudioClipPtr& clip, float time);
  void PlayAnimation(float delay);
  void CloseDowloading();
  void GetFm();

  // Starts a run of `musicItem` from the active scene (the hall at once, the result screen after
  // its slide-outs).
  static void playGame(engine::World& world, const MusicItemPtr& musicItem);
  // The difficulty label of an ex_level: its language key and text colour.
  struct Badge {
    std::string_view key;
    engine::Color color;
  };
  [[nodiscard]] static Badge BadgeOf(std::string_view exLevel);
  // ex_listen as milliseconds; text that is no number reads 0 (logged).
  [[nodiscard]] static float ListenStart(const MusicItem& song);
  // The marquee's x for a text of `textWidth` in a viewport of `viewWidth` after `dx` more units
  // of travel from `x` (wrapping to the restart position past the target).
  [[nodiscard]] static float MarqueeStep(float x, float dx, float viewWidth, float textWidth);

  [[nodiscard]] engine::ui::RectTransform* RectTransform();
  [[nodiscard]] engine::ui::CanvasGroup& M_Content_CanvasGroup();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;

 private:
  void OnPlayClick();
  void Highlight(bool on);
  void Marquee(engine::ui::Text* text, bool moving);
  void ShowPreviewButtons(bool playShown, bool pauseShown);
  [[nodiscard]] bool Playing() const;

  engine::Tween _tweenAppearPosition, _tweenAppearAlpha, WAIT;
};
