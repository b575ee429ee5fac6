/*
 * Init binds the card to one song and fills it in: the names and difficulty at once, the cover and
 * the preview clip when their loads finish. Both load callbacks hold a Ref to the card and do
 * nothing if it has been destroyed meanwhile. The heart is read from the saved preferences in Init
 * and written back by each toggle under the same key. The marquees start and stop separately,
 * through the two CD animation hooks.
 */
#include "frontend/ResultMusic.h"

#include "content/CoverLoader.h"
#include "content/MusicCenter.h"
#include "content/SongClips.h"
#include "core/LanguageManager.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SoundManager.h"
#include "core/scene/SceneState.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "frontend/MonoRollingText.h"

#include <charconv>

// Converts the song's preview offset from milliseconds to seconds. The whole text must be a
// number: "15000" gives 15, while "15000ms", an empty text, a negative value or one too large for
// an int gives 0, the start of the clip.
float ResultMusic::PreviewSeconds(const MusicItem& item) {
  int ms = 0;
  const std::string& text = item.ex_listen;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || ms < 0) return 0;
  return static_cast<float>(ms) / 1000.0f;
}

void ResultMusic::Init(MusicItemPtr it) {
  // The card binds once, so the button listeners below are not added twice; a null song does not
  // use up that one chance.
  if (bound_ || !it) return;
  bound_ = true;
  item = std::move(it);
  // The setters and PlayMusic read item without a null check, so they must come after it is
  // assigned.
  SetNames();
  SetFm();
  SetLevel();
  PlayMusic();
  // A song with no saved value counts as not loved.
  isLove = core::SavedPrefs::of(world()).getEncString(LoveKeyOf(item->musicId), "no") == "yes";
  if (setLove) setLove->onClick.addListener(*this, [this] { SetLove(); });
  if (play) play->onClick.addListener(*this, [this] { OnPlay(); });
  if (pause) pause->onClick.addListener(*this, [this] { OnPause(); });
  showHeart();
}

void ResultMusic::SetNames() {
  // Each name's rect is as wide as its text, so its marquee knows whether it fits.
  for (auto [label, text] : {std::pair{musicName, &item->musicName}, std::pair{singerName, &item->singerName}}) {
    if (!label) continue;
    label->setText(*text);
    auto& rect = engine::ui::rectOf(label->object());
    rect.setSizeDelta({label->preferredWidth(), rect.sizeDelta().y});
  }
}

void ResultMusic::SetFm() {
  MusicCenter* music = MusicCenter::Instance();
  if (!music || !music->CoverLoader || !fm) return;
  const CoverInfo* cover = music->CoverInfoOf(item->musicId);
  if (!cover) return;
  // The texture may arrive much later, so the card, its image and the texture are all tested again
  // then.
  static_cast<void>(music->CoverLoader->LoadTextureAsync(*cover, [self = engine::Ref<ResultMusic>(this)](const CoverLoader::TexturePtr& texture) {
    if (self && self->fm && texture) self->fm->setTexture(texture);
  }));
}

void ResultMusic::SetLevel() {
  if (!level) return;
  const LanguageManager* language = LanguageManager::Instance();
  // Without a language manager the labels are English.
  const bool english = !language || language->LanguageType() != EnumLanguageType::Chinese;
  if (item->ex_level == "hard") {
    level->setText(english ? "Hard" : "困难");
    level->setColor(hard);
  } else if (item->ex_level == "superhard") {
    level->setText(english ? "Hell" : "疯狂");
    level->setColor(superhard);
  } else {
    // Any level text other than the two above, including an empty one, is shown as easy.
    level->setText(english ? "Easy" : "简单");
    level->setColor(easy);
  }
}

void ResultMusic::PlayMusic() {
  SoundManager* sound = SoundManager::Instance();
  const PlayerCenter* player = PlayerCenter::Instance();
  MusicCenter* music = MusicCenter::Instance();
  // After a lost run the clip already at hand starts right away, before the song's own clip is
  // requested.
  if (sound && player && player->gameResult == Vantor::EnumDotData::lose && music && music->Nowclip()) {
    sound->AudioClipBenginTime(music->Nowclip(), PreviewSeconds(*item), true);
  }
  if (!music || !music->SongLoader) return;
  const MusicClipInfo* clip = music->ClipInfoOf(item->musicId);
  if (!clip) return;
  // The offset is worked out now and captured by value, so the callback does not have to read item
  // again.
  const float start = PreviewSeconds(*item);
  static_cast<void>(music->SongLoader->LoadClipAsync(*clip, [self = engine::Ref<ResultMusic>(this), start](const engine::AudioClipPtr& c) {
    if (!self) return;
    const Vantor::SceneState* root = Vantor::SceneState::Instance();
    SoundManager* sound = SoundManager::Instance();
    // A clip that comes after the result screen was left is not played.
    if (root && root->SceneName() == "GameResult" && sound && c) sound->AudioClipBenginTime(c, start, true);
    if (self->pause) engine::tween::scale(self->pause->transform(), 1.0f, 0.2f);
    if (self->play) self->play->object().setActive(false);
  }));
}

void ResultMusic::OnPlay() {
  // Exactly one of the two buttons is meant to show; OnPause makes the opposite swap.
  if (pause) pause->object().setActive(true);
  if (play) play->object().setActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioUnPause();
}

void ResultMusic::OnPause() {
  if (play) play->object().setActive(true);
  if (pause) pause->object().setActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
}

void ResultMusic::SetLove() {
  if (!item) return;
  isLove = !isLove;
  // Saved at once on each tap, in the "yes" or "no" form that Init compares against.
  core::SavedPrefs::of(world()).setEncString(LoveKeyOf(item->musicId), isLove ? "yes" : "no");
  showHeart();
}

void ResultMusic::showHeart() {
  if (love) love->setColor(isLove ? yesLove : noLove);
}

void ResultMusic::OnCDGetInAnimComplete() {
  for (const auto& roll : {nameRoll, singerRoll}) {
    // The rolls are held as plain behaviours, so one that is unset or of another type is skipped.
    if (auto* text = dynamic_cast<MonoRollingText*>(roll.get())) text->BeginRolling();
  }
}

void ResultMusic::OnCDGoOutAnimStart() {
  for (const auto& roll : {nameRoll, singerRoll}) {
    if (auto* text = dynamic_cast<MonoRollingText*>(roll.get())) text->StopRolling(true);
  }
}
