/*
 * Fills a recycling list with the songs of a chosen mode and picks a song to play at the start.
 * Init leads to TryPlayTJ, which loads the recommended clip asynchronously, and to ChangeMode,
 * which rebuilds `ListIds` and rebinds the list. The list then calls OnListRefresh to fill its
 * rows from `ListIds`.
 */
#include "frontend/MusicContent.h"

#include "content/MusicCenter.h"
#include "content/OrderString.h"
#include "content/MusicClipInfo.h"
#include "content/SongClips.h"
#include "core/SavedPrefs.h"
#include "core/SoundManager.h"
#include "core/ui/UIList.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>

namespace {

// A missing entry reads as empty text and so counts as not favourite.
bool isFavourite(const core::SavedPrefs& prefs, const std::string& id) { return prefs.getEncString(id + "love", "") == "yes"; }

}  // namespace

UIList* MusicContent::musicList() {
  // The list is looked up again once the cached reference has died.
  if (!list_.alive()) list_ = object().getComponent<UIList>();
  return list_.get();
}

std::vector<std::string> MusicContent::IdsOf(ListMode listMode, const MusicCenter& music, const core::SavedPrefs& prefs) {
  std::vector<std::string> ids;
  // The level modes follow the order of `itemList`, while ALL and Love follow `SongIDs`. Levels
  // must match exactly, and a blank one counts as easy.
  const auto byLevel = [&](auto keep) {
    for (const auto& [id, song] : music.itemList) {
      if (song && keep(song->ex_level)) ids.push_back(id);
    }
  };
  switch (listMode) {
    case ListMode::ALL:
      ids = music.SongIDs;
      break;
    case ListMode::Easy:
      byLevel([](const std::string& level) { return order_string::IsBlank(level); });
      break;
    case ListMode::Hard:
      byLevel([](const std::string& level) { return level == "hard"; });
      break;
    case ListMode::Hell:
      byLevel([](const std::string& level) { return level == "superhard"; });
      break;
    case ListMode::Love:
      for (const std::string& id : music.SongIDs) {
        if (isFavourite(prefs, id)) ids.push_back(id);
      }
      break;
  }
  return ids;
}

void MusicContent::ChangeMode(ListMode next, const std::function<void()>& action) {
  UIList* list = musicList();
  if (!list) return;
  if (auto it = lastidx.find(mode); it != lastidx.end()) {
    it->second = list->CurIndex();
  } else {
    lastidx.emplace(mode, 0);
  }
  mode = next;
  ListIds = IdsOf(mode, *MusicCenter::Instance(), core::SavedPrefs::of(world()));
  // `ListIds` must be filled before this call: its size gives the row count, and the handler
  // indexes into it.
  list->BindItemsRenderHandle<LittleItem>([this](int index, LittleItem& row) { OnListRefresh(index, row); },
                                          std::string(LittleItem::kTemplate), static_cast<int>(ListIds.size()));
  const auto remembered = lastidx.find(mode);
  list->JumpToIndex(remembered != lastidx.end() ? remembered->second : 0);
  float delay = 0;
  for (const UIListElement& slot : list->GetRendererElements()) {
    if (auto* row = dynamic_cast<LittleItem*>(slot.Com.get())) row->PlayAnimation(delay);
    // The delay also grows for a slot without a LittleItem, so rows start at 0, 0.05, 0.1 s and so
    // on by slot.
    delay += ENTRY_DELAY;
  }
  if (action) action();
}

void MusicContent::OnListRefresh(int index, LittleItem& row) {
  if (index < 0 || static_cast<size_t>(index) >= ListIds.size()) return;
  row.InitInfo(MusicCenter::Instance()->FindItem(ListIds[static_cast<size_t>(index)]), loveStyle, starStyle, lgChoose);
}

// Takes the first match in `SongIDs` order, so the `ResultID` song is returned just when no
// earlier song qualifies. The others need a stored value of 0, no win flag and no entry in
// `halltuijian`. With `isPlayMusic` set, nothing but the `ResultID` song can be returned.
std::optional<std::string> MusicContent::RecommendedId(const MusicCenter& music, const core::SavedPrefs& prefs,
                                                       bool isPlayMusic) {
  for (const std::string& id : music.SongIDs) {
    if (music.ResultID == id) return id;
    if (prefs.getEncInt(id, 0) != 0 || prefs.getBool(id + "win", false) || isPlayMusic) continue;
    if (!music.halltuijian.contains(id)) return id;
  }
  return std::nullopt;
}

void MusicContent::TryPlayTJ() {
  MusicCenter* music = MusicCenter::Instance();
  const std::optional<std::string> chosen = RecommendedId(*music, core::SavedPrefs::of(world()), isPlayMusic);
  if (!chosen) return;
  const MusicClipInfo* info = music->ClipInfoOf(*chosen);
  const MusicItemPtr song = music->FindItem(*chosen);
  if (!info || !song || !music->SongLoader) {
    engine::log::warn("hall", "recommended song {} has no audio record", *chosen);
    return;
  }
  engine::Ref<MusicContent> self(this);
  // A row preview the player starts meanwhile wins over the late recommendation.
  const std::string chosenBefore = music->NowPlayBgmID;
  static_cast<void>(music->SongLoader->LoadClipAsync(
      *info, {},
      [self, id = *chosen, chosenBefore](const engine::AudioClipPtr& clip, float time) {
        MusicContent* content = self.get();
        MusicCenter* center = MusicCenter::Instance();
        // The load may finish after this component or the music centre is gone, so both are looked
        // up afresh.
        if (!content || !center || center->NowPlayBgmID != chosenBefore) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->AudioClipBenginTime(clip, time, true);
        // Marks the song so that RecommendedId passes over it next time. A load dropped above
        // leaves no mark, so the song can still be recommended.
        center->halltuijian.try_emplace(id, 0);
        center->NowPlayBgmID = id;
        content->isPlayMusic = true;
      },
      LittleItem::ListenStart(*song)));
}

void MusicContent::Init() {
  // Must be cleared before TryPlayTJ, which hands the flag to RecommendedId.
  isPlayMusic = false;
  NewCreateMusicItemUI();
}

void MusicContent::NewCreateMusicItemUI() {
  TryPlayTJ();
  ChangeMode(ListMode::ALL);
}
