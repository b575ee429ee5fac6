/*
 * Runs one row of a song list, from being bound to a song to starting the game with it. InitInfo
 * stores the song and fills the row, and can be called again to reuse it. A press goes to
 * TryPlayMusic, which records the choice in MusicCenter's NowPlayBgmID and loads the preview; the
 * load ends in SetClip or CloseDowloading. Rows share that id, and CheckPlay derives buttons and
 * highlight from it. onUpdate turns the spinner and scrolls long names, while OnPlayClick reports
 * the press and hands the song to playGame.
 */
#include "frontend/LittleItem.h"

#include "content/CoverInfo.h"
#include "content/CoverLoader.h"
#include "content/MusicCenter.h"
#include "content/OrderString.h"
#include "content/MusicClipInfo.h"
#include "content/RequestResultState.h"
#include "content/SongClips.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SetTextStr.h"
#include "core/SoundManager.h"
#include "core/scene/SceneState.h"
#include "engine/tween/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "frontend/RawImageChange.h"
#include "platform/DiVudAdedure.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;
using Vantor::SceneState;

namespace {

// An angle for each update, not each second: at 60 updates a second the spinner turns 600 degrees
// a second.
constexpr float kSpinDegreesPerFrame = -10.0f;
constexpr float kMarqueeGap = 10.0f;

bool inScene(std::string_view name) {
  const SceneState* root = SceneState::Instance();
  return root && root->SceneName() == name;
}

// The one exit the result screen's rows may take: the scene root that already took it.
engine::Ref<SceneState>& exitTaken() {
  static engine::Ref<SceneState> taken;
  return taken;
}

}  // namespace

LittleItem::Badge LittleItem::BadgeOf(std::string_view exLevel) {
  if (exLevel == "hard") return {"Hall_MusicItem_03", {1.0f, 180.0f / 255.0f, 0.0f, 1.0f}};
  if (exLevel == "superhard") return {"Hall_MusicItem_04", {243.0f / 255.0f, 82.0f / 255.0f, 0.0f, 1.0f}};
  // Any other level, an empty one included, gets this badge.
  return {"Hall_MusicItem_02", {75.0f / 255.0f, 249.0f / 255.0f, 1.0f, 1.0f}};
}

float LittleItem::ListenStart(const MusicItem& song) {
  const std::string& text = song.ex_listen;
  float ms = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  // from_chars does not skip leading spaces, hence the loop above. It stops at the first character
  // that is not part of the number, so "12000ms" gives 12000; text without a leading number falls
  // back to 0.
  const auto [ptr, ec] = std::from_chars(begin, end, ms);
  if (ec != std::errc() || begin == end) {
    engine::log::warn("hall", "song {} has no preview start in ex_listen '{}'; the preview starts at 0", song.musicId,
                      text);
    return 0;
  }
  return ms;
}

// Moves the text left by dx and wraps it once it has passed the view and the gap. With a view of
// 200 and a text of 300 the target is -(100 + 300 + 10) = -410: from -400, a step of 15 gives
// -415, so the text restarts at 100.
float LittleItem::MarqueeStep(float x, float dx, float viewWidth, float textWidth) {
  const float target = -(viewWidth * 0.5f + textWidth + kMarqueeGap);
  const float next = x - dx;
  return next <= target ? viewWidth * 0.5f : next;
}

engine::ui::RectTransform* LittleItem::RectTransform() { return object().getComponent<engine::ui::RectTransform>(); }

engine::ui::CanvasGroup& LittleItem::M_Content_CanvasGroup() {
  return object().getOrAddComponent<engine::ui::CanvasGroup>();
}

void LittleItem::onCreate() {
  engine::ui::Button& own = object().getOrAddComponent<engine::ui::Button>();
  own.onClick.removeAllListeners();
  own.onClick.addListener(*this, [this] { TryPlayMusic(); });
  kuai = &own;
}

void LittleItem::onEnable() {
  // Stars may have been saved while the row was hidden, so they are read again; a row not yet
  // bound has no song to look up.
  if (item) XJSet();
}

void LittleItem::InitInfo(MusicItemPtr musicItem, const Looks& hearts, const Looks& starLooks,
                          engine::Color highlight) {
  // The song is stored first, because both calls at the end read it.
  item = std::move(musicItem);
  loveStyle = hearts;
  starStyle = starLooks;
  lgChoose = highlight;
  CheckPlay();
  ItemInfoInit();
}

void LittleItem::ShowPreviewButtons(bool playShown, bool pauseShown) {
  if (engine::ui::Button* b = play.get()) b->object().setActive(playShown);
  if (engine::ui::Button* b = pause.get()) b->object().setActive(pauseShown);
}

void LittleItem::CheckPlay() {
  const MusicCenter* music = MusicCenter::Instance();
  // Goes by the chosen song's id, not by whether sound is being heard.
  const bool chosen = music && item && music->NowPlayBgmID == item->musicId;
  ShowPreviewButtons(!chosen, chosen);
  Highlight(chosen);
}

void LittleItem::Highlight(bool on) {
  if (engine::ui::Image* image = background.get()) image->setColor(on ? lgChoose : normalColor);
}

void LittleItem::ItemInfoInit() {
  if (!item) return;
  if (engine::ui::Image* heart = loveImage.get()) heart->object().setActive(true);
  if (engine::ui::Button* begin = beginBtn.get()) {
    begin->object().setActive(true);
    // Old listeners go first, here and on the other buttons, because a reused row would otherwise
    // gain one more at each binding and act several times on one press.
    begin->onClick.removeAllListeners();
    begin->onClick.addListener(*this, [this] { OnPlayClick(); });
  }
  GetFm();
  if (engine::ui::Button* b = play.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { TryPlayMusic(); });
  }
  if (engine::ui::Button* b = pause.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { MusicPause(); });
  }
  // A preview that was still loading for the row's previous song no longer turns here.
  isdow = false;
  if (engine::SceneObject* spinner = dowloding.get()) spinner->setActive(false);

  for (auto [text, value] : {std::pair{musicName.get(), &item->musicName}, std::pair{singerName.get(), &item->singerName}}) {
    if (!text) continue;
    text->setText(*value);
    engine::ui::RectTransform& rect = engine::ui::rectOf(text->object());
    // The width is taken after the new text is set. Marquee later reads it back from sizeDelta to
    // decide whether the name is too long for its view.
    rect.setSizeDelta({text->preferredWidth(), rect.sizeDelta().y});
    const float viewWidth = rect.parentSize().x;
    rect.setAnchoredPosition({-0.5f * viewWidth, 0});
  }

  const Badge badge = BadgeOf(item->ex_level);
  if (SetTextStr* label = nanduText.get()) {
    label->SettingKey(badge.key);
    if (engine::ui::Text* text = label->m_Content.get()) text->setColor(badge.color);
  }

  const core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  love = prefs.getEncString(item->musicId + "love", "no") == "yes";
  // Index 0 of loveStyle is the loved look; in starStyle it is index 1 that means earned.
  if (engine::ui::Image* heart = loveImage.get()) heart->setColor(love ? loveStyle[0] : loveStyle[1]);
  if (engine::ui::Button* heartButton = loveButton.get()) {
    heartButton->onClick.removeAllListeners();
    heartButton->onClick.addListener(*this, [this] { SetLove(); });
  }
  XJSet();
}

void LittleItem::XJSet() {
  if (!item) return;
  const int earned = core::SavedPrefs::of(world()).getEncInt(item->musicId + "xj", 0);
  // Zero stars, or a saved number outside 1 to 3, hides the whole group.
  const bool shown = earned >= 1 && earned <= 3;
  if (engine::SceneObject* group = xj.get()) group->setActive(shown);
  if (!shown) return;
  for (size_t i = 0; i < stars.size(); ++i) {
    // With 2 earned, stars 0 and 1 take starStyle[1] and star 2 takes starStyle[0].
    if (engine::ui::Image* star = stars[i].get()) star->setColor(static_cast<int>(i) < earned ? starStyle[1] : starStyle[0]);
  }
}

void LittleItem::SetLove() {
  if (!item) return;
  love = !love;
  // Only the saved flag and this row's heart change; a favourites list already built keeps its
  // rows until it is built again.
  core::SavedPrefs::of(world()).setEncString(item->musicId + "love", love ? "yes" : "no");
  if (engine::ui::Image* heart = loveImage.get()) heart->setColor(love ? loveStyle[0] : loveStyle[1]);
}

void LittleItem::MusicPause() {
  // NowPlayBgmID stays as it is, so in the hall the next press on this row resumes the sound
  // instead of loading it again.
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  ShowPreviewButtons(true, false);
}

void LittleItem::TryPlayMusic() {
  MusicCenter* music = MusicCenter::Instance();
  if (!music || !item) return;
  // Pressing the chosen song resumes it, except on the result screen, where it is loaded afresh.
  if (music->NowPlayBgmID == item->musicId && !inScene("GameResult")) {
    if (SoundManager* sound = SoundManager::Instance()) sound->AudioUnPause();
    ShowPreviewButtons(false, true);
    return;
  }
  // Has to run before NowPlayBgmID is overwritten, since the rows to release are found by the old
  // id. Rows under another parent are not touched.
  if (!order_string::IsBlank(music->NowPlayBgmID)) {
    // The rows beside this one that show the previous choice let it go.
    if (engine::SceneObject* parent = object().parent()) {
      for (size_t i = 0; i < parent->childCount(); ++i) {
        LittleItem* other = parent->child(i)->getComponent<LittleItem>();
        if (!other || other == this || !other->item || other->item->musicId != music->NowPlayBgmID) continue;
        other->Highlight(false);
        other->ShowPreviewButtons(true, false);
      }
    }
  }
  Highlight(true);
  music->NowPlayBgmID = item->musicId;
  isdow = true;
  if (engine::SceneObject* spinner = dowloding.get()) spinner->setActive(true);
  // Neither button shows while the clip loads; SetClip or CloseDowloading brings one back.
  ShowPreviewButtons(false, false);

  const MusicClipInfo* info = music->ClipInfoOf(item->musicId);
  if (!info || !music->SongLoader) {
    engine::log::warn("hall", "song {} has no audio record; no preview", item->musicId);
    CloseDowloading();
    return;
  }
  // The row may be destroyed or bound to another song before the load ends, so the callbacks hold
  // a Ref and their own copy of the id.
  engine::Ref<LittleItem> self(this);
  const std::string id = item->musicId;
  static_cast<void>(music->SongLoader->LoadClipAsync(
      *info, {},
      [self, id](const engine::AudioClipPtr& clip, float time) {
        if (LittleItem* row = self.get()) row->SetClip(id, clip, time);
      },
      ListenStart(*item), [self, id](RequestResultState) {
        engine::log::warn("hall", "the preview of song {} did not load; its row offers play again", id);
        if (LittleItem* row = self.get()) row->CloseDowloading();
      }));
}

void LittleItem::SetClip(const std::string& requestedId, const engine::AudioClipPtr& clip, float time) {
  isdow = false;
  if (engine::SceneObject* spinner = dowloding.get()) spinner->setActive(false);
  // Comes before the checks below, so a row whose clip arrives too late still gets its play button
  // back. If A is pressed and then B, A's clip only resets A's row and is not played.
  CheckPlay();
  const MusicCenter* music = MusicCenter::Instance();
  if (!music || music->NowPlayBgmID != requestedId) return;  // another row was chosen since
  // Keeps a late clip from starting once some other scene is current.
  if (!inScene("Hall") && !inScene("GameResult")) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioClipBenginTime(clip, time, true);
}

void LittleItem::CloseDowloading() {
  isdow = false;
  ShowPreviewButtons(true, false);
  if (engine::SceneObject* spinner = dowloding.get()) {
    spinner->setActive(false);
    // Turned back upright, so the next load starts its spin from angle 0.
    spinner->transform().setLocalEulerAngles({0, 0, 0});
  }
}

void LittleItem::GetFm() {
  MusicCenter* music = MusicCenter::Instance();
  if (!music || !item || !music->CoverLoader) return;
  const CoverInfo* cover = music->CoverInfoOf(item->musicId);
  if (!cover) return;
  engine::Ref<LittleItem> self(this);
  // Copied now, because item may be another song by the time the texture arrives.
  const std::string id = item->musicId;
  static_cast<void>(music->CoverLoader->LoadTextureAsync(*cover, [self, id](const CoverLoader::TexturePtr& texture) {
    LittleItem* row = self.get();
    // A cell re-bound meanwhile keeps the cover of its new song.
    if (!row || !texture || !row->item || row->item->musicId != id) return;
    if (RawImageChange* image = row->fm.get()) image->SetTexttureToRawImage(texture);
  }));
}

bool LittleItem::Playing() const {
  // The pause button's visibility is the only record of playing, so whatever hides it, a hidden
  // parent included, also stops the names scrolling.
  const engine::ui::Button* b = pause.get();
  return b && b->object().activeInHierarchy();
}

void LittleItem::Marquee(engine::ui::Text* text, bool moving) {
  if (!text) return;
  engine::ui::RectTransform& rect = engine::ui::rectOf(text->object());
  const float viewWidth = rect.parentSize().x;
  const float textWidth = rect.sizeDelta().x;
  glm::vec2 at = rect.anchoredPosition();
  // A name that fits, or whose row is not playing, rests at the view's left edge.
  if (moving && textWidth > viewWidth) {
    at.x = MarqueeStep(at.x, animSpeed * world().time().deltaTime(), viewWidth, textWidth);
  } else {
    at.x = -0.5f * viewWidth;
  }
  // Written only on a change, so a resting name does not touch its rect every frame.
  if (at != rect.anchoredPosition()) rect.setAnchoredPosition(at);
}

void LittleItem::onUpdate() {
  if (isdow) {
    if (engine::SceneObject* spinner = dowloding.get()) spinner->transform().rotate({0, 0, kSpinDegreesPerFrame});
  }
  const bool moving = Playing();
  Marquee(musicName.get(), moving);
  Marquee(singerName.get(), moving);
}

void LittleItem::PlayAnimation(float delay) {
  // An earlier run is stopped first; its fade would otherwise go on raising the alpha set to 0
  // below.
  _tweenAppearPosition.kill();
  _tweenAppearAlpha.kill();
  WAIT.kill();
  engine::ui::CanvasGroup& group = M_Content_CanvasGroup();
  group.alpha = 0;
  engine::ui::RectTransform* rect = RectTransform();
  if (!rect) return;
  const float width = rect->size().x;
  // Shifted left by one width: a row 600 wide resting at 300 waits unseen at -300 and slides back
  // to 600 * 0.5 = 300.
  rect->setAnchoredPosition(rect->anchoredPosition() - glm::vec2(width, 0));
  engine::Ref<LittleItem> self(this);
  WAIT = world().tweens().delayedCall(
      delay,
      [self, width] {
        LittleItem* row = self.get();
        if (!row) return;
        // Finished handles are emptied, so a later PlayAnimation does not kill a call that has
        // already run.
        row->WAIT = {};
        engine::ui::RectTransform* r = row->RectTransform();
        if (!r) return;
        row->_tweenAppearAlpha = engine::tween::fade(row->M_Content_CanvasGroup(), 1.0f, APPEAR_TWEEN_DURATION)
                                     .whenCompleted([self] {
                                       if (LittleItem* done = self.get()) done->_tweenAppearAlpha = {};
                                     });
        row->_tweenAppearPosition = engine::tween::anchorPosX(*r, width * 0.5f, APPEAR_TWEEN_DURATION)
                                        .whenCompleted([self] {
                                          if (LittleItem* done = self.get()) done->_tweenAppearPosition = {};
                                        });
      },
      false, static_cast<const engine::Component*>(this));
}

void LittleItem::OnPlayClick() {
  if (!item) return;
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  const bool pormel = analytics.DotT() == DotType::pormel;
  if (inScene("Hall")) {
    if (pormel) {
      const engine::SceneObject* parent = object().parent();
      const bool search = parent && parent->compareTag("search");
      analytics.DoEventMultiple(EnumDotEvent::ue, {EnumDotItem::button, EnumDotData::开始游戏, EnumDotItem::view_show,
                                                   search ? EnumDotData::搜索 : EnumDotData::首页});
    } else {
      analytics.DoEventMultiple(EnumDotEvent::home, {EnumDotItem::play_btn_click, EnumDotData::free_play,
                                                     EnumDotItem::music_name, item->musicName});
    }
  } else if (inScene("GameResult")) {
    // A second press would start the exit again. root is not null here, as inScene has just found
    // it, so an exitTaken that is still empty cannot match.
    if (SceneState* root = SceneState::Instance(); exitTaken().get() == root) return;  // already leaving
    exitTaken() = SceneState::Instance();
    if (!pormel) {
      const MusicCenter* music = MusicCenter::Instance();
      const PlayerCenter* player = PlayerCenter::Instance();
      // Sent before playGame, which replaces musicItem; the event must name the earlier song, not
      // the one just pressed.
      analytics.DoEventMultiple(
          EnumDotEvent::game_result,
          {EnumDotItem::action, EnumDotData::playmusiclist_click, EnumDotItem::view_state,
           player ? player->GameResult() : EnumDotData{}, EnumDotItem::music_name,
           music && music->musicItem ? music->musicItem->musicName : std::string()});
    }
  }
  playGame(world(), item);
}

void LittleItem::playGame(engine::World& world, const MusicItemPtr& musicItem) {
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioStop();
  // Stored before any scene load, so the choice is in place when the next scene starts.
  MusicCenter::Instance()->musicItem = musicItem;
  engine::log::info("hall", "play {}", musicItem ? musicItem->musicId : std::string());
  if (!inScene("GameResult")) {
    world.loadScene("LoadGame");
    return;
  }
  EventCenter::Dispatch(EventEnum::CloseResult);
  engine::World* w = &world;
  // The load waits 0.3 s after CloseResult is dispatched. The call is given no owner, unlike the
  // row's own delayed call, so it does not depend on the row that was pressed.
  world.tweens().delayedCall(0.3f, [w] { w->loadScene("LoadGame"); });
}
