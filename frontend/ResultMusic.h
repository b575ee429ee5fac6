#pragma once
// The result screen's card of the song offered next: cover, names, difficulty label, a preview
// that plays looping with play/pause buttons, and a heart that is the hall's favourite of the
// song (id + "love"), so the card and the hall always agree.
#include "content/MusicItem.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class AudioClip;
namespace ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

class ResultMusic : public engine::Behaviour {
 public:
  void Init(MusicItemPtr it);
  void SetNames();
  void SetFm();
  void SetLevel();
  void PlayMusic();
  void OnPlay();
  void OnPause();
  void SetLove();
  void OnCDGetInAnimComplete();
  void OnCDGoOutAnimStart();

  [[nodiscard]] bool IsLove() const { return isLove; }
  [[nodiscard]] static std::string LoveKeyOf(const std::string& musicId) { return musicId + "love"; }
  [[nodiscard]] static float PreviewSeconds(const MusicItem& item);

  MusicItemPtr item;
  engine::Ref<engine::ui::RawImage> fm;
  engine::Ref<engine::ui::Button> play;
  engine::Ref<engine::ui::Button> pause;
  engine::Ref<engine::ui::Image> love;
  engine::Ref<engine::ui::Button> setLove;
  engine::Ref<engine::ui::Text> musicName;
  engine::Ref<engine::ui::Text> singerName;
  engine::Ref<engine::ui::Text> level;
  engine::Ref<engine::Behaviour> nameRoll;    // the names' marquees (MonoRollingText)
  engine::Ref<engine::Behaviour> singerRoll;
  engine::Color yesLove{1, 0.3f, 0.5f, 1};
  engine::Color noLove{0.4f, 0.35f, 0.55f, 1};
  engine::Color easy{0.4f, 1, 0.6f, 1};
  engine::Color hard{1, 0.7f, 0.2f, 1};
  engine::Color superhard{1, 0.25f, 0.3f, 1};

 private:
  void showHeart();

  bool isLove = false;
  bool bound_ = false;
};
